#include "art/fish_shape.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <glm/gtc/matrix_transform.hpp>

#include "art/mesh_builder.h"
#include "art/mesh_paint.h"

namespace cw::art {
namespace {
constexpr float halfPi = 1.5707963f;

struct Body {
    float length, height, width, peak, nose, belly, peduncle;
    float bodyLength, tailLength;  // the body from tail root to nose, and the tail fin behind it
    // 0 at the tail root, 1 at the nose.
    float girth(float t) const {
        if (t < peak) return peduncle + (1.0f - peduncle) * std::sin(t / peak * halfPi);
        const float s = (t - peak) / (1.0f - peak);
        return std::pow(std::max(0.0f, 1.0f - std::pow(s, nose)), 0.5f);
    }
    float z(float t) const { return -length * 0.5f + tailLength + t * bodyLength; }
    float top(float t) const { return 0.5f * height * girth(t); }
    float bottom(float t) const { return -0.5f * height * girth(t) * belly; }
    float side(float t) const { return 0.5f * width * girth(t); }
};

// Facet counts of the parts that a coarser fish makes with fewer facets.
struct Facets {
    int rings, slices;
    int eyeSlices, eyeStacks;  // the eye's outer half, from its rim inside the body to its crown
    int pupilSides;
    int toothSlices;
};

Facets facetsOf(const RecipeNode& fish, FishDetail detail) {
    const int rings = fish.count("rings", 10), slices = fish.count("slices", 8);
    if (detail == FishDetail::full) return {rings, slices, 8, 2, 8, 4};
    return {std::max(3, rings / 2), slices, 6, 1, 5, 3};
}

// The facets of a flat mesh (three vertices a triangle): a triangle alone, or two neighbouring
// triangles that share an edge, which are one quad of the shape.
struct Facet {
    std::size_t first, count;  // triangles
    Vec3 centre;
    float area;
};

std::vector<Facet> facetsOfFlat(const MeshData& m) {
    const auto corner = [&](std::size_t t, int k) { return m.vertices[m.indices[t * 3 + std::size_t(k)]].position; };
    const auto shareEdge = [&](std::size_t t, std::size_t u) {
        int same = 0;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) same += corner(t, a) == corner(u, b) ? 1 : 0;
        return same == 2;
    };
    std::vector<Facet> facets;
    const std::size_t triangles = m.indices.size() / 3;
    for (std::size_t t = 0; t < triangles;) {
        const std::size_t n = t + 1 < triangles && shareEdge(t, t + 1) ? 2 : 1;
        Facet f{t, n, Vec3(0), 0.0f};
        for (std::size_t u = t; u < t + n; ++u) {
            for (int k = 0; k < 3; ++k) f.centre += corner(u, k);
            f.area += 0.5f * glm::length(glm::cross(corner(u, 1) - corner(u, 0), corner(u, 2) - corner(u, 0)));
        }
        f.centre /= float(3 * n);
        facets.push_back(f);
        t += n;
    }
    return facets;
}

std::size_t nearestFacet(const std::vector<Facet>& facets, Vec3 p) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < facets.size(); ++i)
        if (glm::distance(facets[i].centre, p) < glm::distance(facets[best].centre, p)) best = i;
    return best;
}

// Colours the flat mesh `to`, a coarser make of the same surface as the flat mesh `from`: each facet of
// `from` lends its colour to the nearest facet of `to`, weighted by its area, so that bands and spots
// blend as they would when seen from far away and the surface's colours keep their shares. A facet
// that is lent nothing takes the colour of the nearest facet of `from`.
void takeColours(MeshData& to, const MeshData& from) {
    const std::vector<Facet> source = facetsOfFlat(from), target = facetsOfFlat(to);
    if (source.empty() || target.empty()) return;
    const auto colourOf = [&](const Facet& f) { return from.vertices[from.indices[f.first * 3]].color; };
    std::vector<Vec4> sum(target.size(), Vec4(0));
    std::vector<float> weight(target.size(), 0.0f);
    for (const Facet& f : source) {
        const std::size_t t = nearestFacet(target, f.centre);
        sum[t] += colourOf(f) * f.area;
        weight[t] += f.area;
    }
    for (std::size_t t = 0; t < target.size(); ++t) {
        const Vec4 colour = weight[t] > 0.0f ? sum[t] / weight[t] : colourOf(source[nearestFacet(source, target[t].centre)]);
        for (std::size_t i = target[t].first * 3; i < (target[t].first + target[t].count) * 3; ++i)
            to.vertices[to.indices[i]].color = colour;
    }
}

MeshData bodyMesh(const Body& b, int rings, int slices) {
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        // Denser rings toward the nose, where the shape turns fastest.
        const float t = std::sin(float(i) / float(rings) * halfPi);
        profile.emplace_back(i == rings ? 0.0f : b.girth(t), t);
    }
    MeshData m = lathe(profile, slices);
    // Lathe axes (x, y, z) -> fish axes (x sideways, z up, y along the body).
    for (Vertex& v : m.vertices) {
        const Vec3 p = v.position;
        const float up = p.z >= 0 ? 1.0f : b.belly;
        v.position = {p.x * 0.5f * b.width, p.z * 0.5f * b.height * up, b.z(p.y)};
    }
    // That axis swap is a mirror: restore the winding.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
    flatShade(m);
    return m;
}

// A fin in the body's mid-plane (x = 0) from an outline of (z, y) points, seen from both sides. It has
// no thickness: even close up its walls would be a few pixels wide.
MeshData finMesh(const std::vector<Vec2>& zy) {
    MeshData m = extrude(zy, 0.0f);
    // Extrude's x, y, z -> fish z, y, x.
    transformMesh(m, Mat4(Vec4(0, 0, 1, 0), Vec4(0, 1, 0, 0), Vec4(1, 0, 0, 0), Vec4(0, 0, 0, 1)));
    return m;
}

MeshData tailFin(const Body& b, const RecipeNode& tail) {
    const float spread = tail.number("spread", 0.55f) * b.height;
    const float fork = tail.number("fork", 0.35f);
    const float root = b.z(0) + 0.04f * b.length, tip = -0.5f * b.length;
    const float rootHalf = b.peduncle * b.height * 0.45f;
    return finMesh({{root, rootHalf},
                    {tip, spread},
                    {tip + std::max(0.05f, fork) * (root - tip), 0.0f},
                    {tip, -spread},
                    {root, -rootHalf}});
}

MeshData ridgeFin(const Body& b, const RecipeNode& fin, bool below) {
    const float from = fin.number("from", 0.3f), until = fin.number("until", 0.65f);
    const float height = fin.number("height", 0.35f) * b.height;
    const float sweep = fin.number("sweep", 0.12f) * b.length;
    const float sign = below ? -1.0f : 1.0f;
    auto edge = [&](float t) { return (below ? b.bottom(t) : b.top(t)) * 0.8f; };
    const float zBack = b.z(from), zFront = b.z(until);
    return finMesh({{zFront, edge(until)},
                    {zFront - sweep, edge(until) + sign * height},
                    {zBack - sweep * 0.5f, edge(from) + sign * height * 0.45f},
                    {zBack, edge(from)}});
}

MeshData sideFins(const Body& b, const RecipeNode& fin) {
    const float size = fin.number("size", 0.16f) * b.length;
    const float t = fin.number("at", 0.68f);
    MeshData one = finMesh({{0, 0}, {-size, size * 0.35f}, {-size * 0.8f, -size * 0.3f}});
    transformMesh(one, placement({b.side(t) * 0.8f, b.bottom(t) * 0.35f, b.z(t)}, {20, 35, -25}, Vec3(1)));
    MeshData both = one;
    transformMesh(one, glm::scale(Mat4(1), Vec3(-1, 1, 1)));
    append(both, one);
    return both;
}

// A mesh of revolution about y (lathe) turned to stand along +x, scaled by `radii` (x along the axis).
void standAlongX(MeshData& m, Vec3 radii) {
    const Mat4 yToX(Vec4(0, -1, 0, 0), Vec4(1, 0, 0, 0), Vec4(0, 0, 1, 0), Vec4(0, 0, 0, 1));
    transformMesh(m, glm::scale(Mat4(1), radii) * yToX);
}

// The eyes: the outer halves of two balls (their inner halves lie inside the body and are never seen),
// each with a pupil cone poking out where the pupil ball of a whole eye would show.
MeshData eyes(const Body& b, const RecipeNode& eye, const Facets& facets) {
    const float size = eye.number("size", 0.09f) * b.length;
    const float t = eye.number("at", 0.86f);
    const Vec3 at{b.side(t) * 0.78f, b.top(t) * 0.3f, b.z(t)};
    std::vector<Vec2> rim;
    for (int k = 0; k <= facets.eyeStacks; ++k) {
        const float a = halfPi * float(k) / float(facets.eyeStacks);
        rim.emplace_back(k == facets.eyeStacks ? 0.0f : std::cos(a), std::sin(a));
    }
    MeshData ball = lathe(rim, facets.eyeSlices, false);
    standAlongX(ball, Vec3(size * 0.35f, size * 0.5f, size * 0.5f));
    flatShade(ball);
    for (Vertex& v : ball.vertices) v.color = eye.color("color", Vec4(1));
    // A low cone that comes out of the ball's facets along a rim as wide as the pupil of a whole eye.
    MeshData pupil = lathe({{1.0f, 0.0f}, {0.0f, 1.0f}}, facets.pupilSides, false);
    standAlongX(pupil, Vec3(size * 0.11f, size * 0.3f, size * 0.3f));
    transformMesh(pupil, glm::translate(Mat4(1), Vec3(size * 0.26f, 0, size * 0.08f)));
    flatShade(pupil);
    for (Vertex& v : pupil.vertices) v.color = eye.color("pupil", Vec4(0.05f, 0.05f, 0.1f, 1));
    append(ball, pupil);
    transformMesh(ball, glm::translate(Mat4(1), at));
    MeshData both = ball;
    transformMesh(ball, glm::scale(Mat4(1), Vec3(-1, 1, 1)));
    append(both, ball);
    return both;
}

MeshData teeth(const Body& b, const RecipeNode& teeth, const Facets& facets) {
    const int count = teeth.count("count", 6);
    const float size = teeth.number("size", 0.05f) * b.length;
    MeshData row;
    for (int i = 0; i < count; ++i) {
        // Around the front of the lower lip line, from one side of the mouth to the other.
        const float a = (float(i) / float(std::max(1, count - 1)) - 0.5f) * 2.4f;
        const float t = 0.93f;
        // A cone whose base lies in the lip.
        MeshData tooth = lathe({{size * 0.35f, -size * 0.5f}, {0.0f, size * 0.5f}}, facets.toothSlices, false);
        flatShade(tooth);
        for (Vertex& v : tooth.vertices) v.color = teeth.color("color", Vec4(1));
        transformMesh(tooth, placement({std::sin(a) * b.side(t) * 0.9f, b.bottom(t) * 0.25f - size * 0.4f,
                                        b.z(t) + std::cos(a) * b.length * 0.02f},
                                       {180, 0, 0}, Vec3(1)));
        append(row, tooth);
    }
    return row;
}
}  // namespace

MeshData fishShape(const RecipeNode& fish, FishDetail detail) {
    Body b;
    b.length = fish.number("length", 1.5f);
    b.height = fish.number("height", 0.6f);
    b.width = fish.number("width", 0.3f);
    b.peak = std::clamp(fish.number("peak", 0.6f), 0.1f, 0.9f);
    b.nose = std::max(0.5f, fish.number("nose", 2.0f));
    b.belly = fish.number("belly", 1.0f);
    b.peduncle = std::clamp(fish.number("peduncle", 0.18f), 0.02f, 0.9f);
    const float tailShare = fish.has("tail") ? fish["tail"].number("length", 0.28f) : 0.28f;
    b.tailLength = b.length * tailShare;
    b.bodyLength = b.length - b.tailLength;
    if (b.length <= 0 || b.height <= 0 || b.width <= 0) fish.fail("length, height and width must be above 0");

    const Facets full = facetsOf(fish, FishDetail::full), facets = facetsOf(fish, detail);
    MeshData body = bodyMesh(b, full.rings, full.slices);
    if (fish.has("body")) paintMesh(body, fish["body"]);
    if (detail != FishDetail::full) {
        MeshData coarse = bodyMesh(b, facets.rings, facets.slices);
        takeColours(coarse, body);
        body = std::move(coarse);
    }

    const Json emptyObject = Json::object();
    const RecipeNode none(emptyObject, fish.file(), fish.path());
    MeshData fins = tailFin(b, fish.has("tail") ? fish["tail"] : none);
    if (fish.has("dorsal")) append(fins, ridgeFin(b, fish["dorsal"], false));
    if (fish.has("anal")) append(fins, ridgeFin(b, fish["anal"], true));
    if (fish.has("pectoral")) append(fins, sideFins(b, fish["pectoral"]));
    if (fish.has("fins")) paintMesh(fins, fish["fins"]);

    append(body, fins);
    append(body, eyes(b, fish.has("eye") ? fish["eye"] : none, facets));
    if (fish.has("teeth")) append(body, teeth(b, fish["teeth"], facets));
    return body;
}

}  // namespace cw::art
