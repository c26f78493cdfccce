/*
 * Turns recipe parts into one mesh by recursion: buildPart makes a primitive or, through groupOf,
 * builds a named group whose parts come back to buildPart. Each result is placed, repeated and
 * mirrored in that order before it is appended to its parent, so outer placements act on
 * everything built inside. A per-thread depth counter stops groups that contain themselves.
 * Malformed recipes are reported through the fail method of the node concerned.
 */
#include "art/mesh_parts.h"

#include <cmath>

#include "art/fish_shape.h"
#include "art/mesh_builder.h"
#include "art/mesh_paint.h"

namespace cw::art {
namespace {
// Eight nested groups are built; entering a ninth fails.
constexpr int maxGroupDepth = 8;

std::vector<Vec2> blobOutline(const RecipeNode& blob) {
    const float radius = blob.number("radius");
    const int lobes = blob.count("lobes", 5);
    const float wobble = blob.number("wobble", 0.2f);
    const int points = std::max(8, blob.count("points", 20));
    const auto seed = std::uint32_t(blob.integer("seed", 1));
    // Hash slot 0 sets the phase and the points use slots from 1 up, so the two draws stay
    // separate.
    const float phase = 6.2831853f * hash01(0, seed);
    std::vector<Vec2> out;
    for (int i = 0; i < points; ++i) {
        const float a = 6.2831853f * float(i) / float(points);
        // The sine contributes up to wobble and the noise up to a quarter of it. With radius 1 and
        // wobble 0.2 the outline therefore stays between 0.75 and 1.25. A whole number of lobes
        // makes the wave meet itself at the full turn.
        const float r = radius * (1.0f + wobble * std::sin(a * float(lobes) + phase) +
                                  wobble * 0.5f * (hash01(std::uint32_t(i + 1), seed) - 0.5f));
        out.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return out;
}

// The "segments" pair [around, along] of a round shape, each a count (RecipeNode::count).
std::pair<int, int> segmentsOf(const RecipeNode& part, Vec2 fallback) {
    const Vec2 seg = part.vec2("segments", fallback);
    // Checked while still a float, because converting an out-of-range value to int is undefined. A
    // fraction such as 2.5 fails the floor test, and NaN fails the comparisons.
    const auto bounded = [](float n) {
        return n >= 0.0f && n <= float(RecipeNode::maxCount) && n == std::floor(n);
    };
    if (!bounded(seg.x) || !bounded(seg.y))
        part.fail("expected two whole numbers from 0 to " + std::to_string(RecipeNode::maxCount), "segments");
    return {int(seg.x), int(seg.y)};
}

MeshData shapeOf(const RecipeNode& part) {
    const std::string shape = part.text("shape");
    if (shape == "box") return box(part.vec3("size", Vec3(1)));
    if (shape == "quad") return quad();
    if (shape == "sphere") {
        const auto [around, along] = segmentsOf(part, {10, 6});
        return ellipsoid(part.vec3("size", Vec3(1)), around, along);
    }
    if (shape == "cylinder") {
        const float r = part.number("radius");
        return cylinder(r, part.number("radiusTop", r), part.number("height"), part.count("slices", 10));
    }
    if (shape == "cone")
        return cylinder(part.number("radius"), 0.0f, part.number("height"), part.count("slices", 10));
    if (shape == "torus") {
        const auto [around, along] = segmentsOf(part, {24, 8});
        return torus(part.number("radius"), part.number("tube"), around, along);
    }
    if (shape == "lathe") {
        const auto profile = part.points("profile");
        if (profile.size() < 2) part.fail("needs at least two points", "profile");
        return lathe(profile, part.count("slices", 10));
    }
    if (shape == "extrude") {
        // A "blob" takes precedence over an "outline", and with its minimum of eight points it
        // passes the size check below.
        const auto outline = part.has("blob") ? blobOutline(part["blob"]) : part.points("outline");
        if (outline.size() < 3) part.fail("needs at least three points", "outline");
        return extrude(outline, part.number("depth", 0.1f));
    }
    if (shape == "fish") return fishShape(part);
    part.fail("unknown shape '" + shape + "'", "shape");
}

MeshData groupOf(const RecipeNode& part, const PartGroups& groups, int depth) {
    const std::string name = part.text("group");
    auto it = groups.find(name);
    if (it == groups.end()) part.fail("no group named '" + name + "' in this file", "group");
    // Tested before any inner part is built, so a cycle ends here instead of exhausting the stack.
    if (depth > maxGroupDepth) part.fail("groups nest too deep (a group uses itself?)", "group");
    MeshData out;
    // Inner parts arrive already placed within the group; the caller then moves the whole group as
    // one mesh.
    for (const RecipeNode& inner : it->second.items()) append(out, buildPart(inner, groups));
    return out;
}

// Returns -1 when no mirror is asked for.
int mirrorAxis(const RecipeNode& part) {
    if (!part.has("mirror")) return -1;
    const std::string axis = part.text("mirror");
    if (axis == "x") return 0;
    if (axis == "y") return 1;
    if (axis == "z") return 2;
    part.fail("expected \"x\", \"y\" or \"z\"", "mirror");
}

// Kept per thread, so recipes built in parallel do not add to each other's depth.
thread_local int groupDepth = 0;
}  // namespace

// The order of steps matters: shading precedes painting, which looks at normals and vertex
// sharing, and painting precedes placement, so patterns are laid out in the part's own space.
// Paint, "smooth" and "uv" fields are read only for shapes, not for a group.
MeshData buildPart(const RecipeNode& part, const PartGroups& groups) {
    MeshData mesh;
    if (part.has("group")) {
        ++groupDepth;
        // Lowers the counter on leaving this block, also when a nested part throws; otherwise one
        // failed recipe would use up depth for later ones on this thread.
        struct Leave { ~Leave() { --groupDepth; } } leave;
        mesh = groupOf(part, groups, groupDepth);
    } else {
        mesh = shapeOf(part);
        // Fish are left as fishShape returns them, without shading or painting here.
        if (part.text("shape") != "fish") {
            if (part.flag("smooth", false)) smoothShade(mesh);
            else flatShade(mesh);
            paintMesh(mesh, part);
        }
        if (part.has("uv")) {
            const Vec2 uvScale = part["uv"].asVec2();
            for (Vertex& v : mesh.vertices) v.uv *= uvScale;
        }
    }
    transformMesh(mesh, placement(part.vec3("at", Vec3(0)), part.vec3("rot", Vec3(0)), part.vec3("scale", Vec3(1))));
    if (part.has("repeat")) {
        const RecipeNode rep = part["repeat"];
        const int count = rep.count("count", 2);
        if (count < 1) rep.fail("must be 1 or more", "count");
        const Mat4 step = placement(rep.vec3("at", Vec3(0)), rep.vec3("rot", Vec3(0)), rep.vec3("scale", Vec3(1)));
        MeshData all = mesh;
        MeshData copy = mesh;
        for (int k = 1; k < count; ++k) {
            // The copy is moved on from its previous place, so steps accumulate about the parent's
            // origin, not the part's centre. A part at x = 1 with a step of 2 and count 3 lands at
            // 1, 3 and 5.
            transformMesh(copy, step);
            append(all, copy);
        }
        mesh = std::move(all);
    }
    // Mirroring comes after repeating, so the whole row is reflected through the parent's origin:
    // 1, 3 and 5 also give -1, -3 and -5.
    if (const int axis = mirrorAxis(part); axis >= 0) {
        Vec3 flip(1);
        flip[axis] = -1;
        MeshData mirrored = mesh;
        transformMesh(mirrored, placement(Vec3(0), Vec3(0), flip));
        append(mesh, mirrored);
    }
    return mesh;
}

MeshData buildParts(const RecipeNode& parts, const PartGroups& groups) {
    MeshData mesh;
    for (const RecipeNode& part : parts.items()) append(mesh, buildPart(part, groups));
    return mesh;
}

}  // namespace cw::art
