/*
 * Turns a recipe node into pixels: the size is checked and scaled, a blank image is made, and the
 * ops run over it in list order, so a later op covers or alters what earlier ones left. A named
 * group of ops goes back through the same loop, one level deeper. Painter shapes take the recipe's
 * units, while text and mesh snapshots take pixels, so those branches apply the scale themselves.
 * Scattered shapes get their numbers from hash01 and the recipe's seed, which makes the layout
 * repeatable.
 */
#include "art/image_recipe.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/mesh_paint.h"
#include "art/mesh_snapshot.h"
#include "art/painter.h"

namespace cw::art {
namespace {
// The picture's own ops run at depth 0 and a group runs one deeper, so six groups may be open
// inside one another. A group that uses itself ends in an error instead of endless recursion.
constexpr int maxUseDepth = 6;

struct Rect {
    Vec2 low, size;
};

Rect rectOf(const RecipeNode& op, const std::string& key) {
    const auto v = op.numbers(key);
    if (v.size() != 4) op.fail("expected [x, y, width, height]", key);
    return {{v[0], v[1]}, {v[2], v[3]}};
}

// Wrapped distance on a torus of the image size, for tiling textures.
Vec2 wrapped(Vec2 d, Vec2 size) {
    // Taking away the nearest whole number of image sizes leaves the short way round: on a width
    // of 100, a difference of 90 becomes 90 - 100 = -10, across the edge.
    return {d.x - size.x * std::round(d.x / size.x), d.y - size.y * std::round(d.y / size.y)};
}

void pebbles(Painter& painter, const RecipeNode& op) {
    const int count = op.count("count", 200);
    const float rmin = op.number("rmin", 3), rmax = op.number("rmax", 8);
    const auto seed = std::uint32_t(op.integer("seed", 1));
    std::vector<Vec4> colors;
    for (const RecipeNode& c : op["colors"].items()) colors.push_back(c.asColor());
    if (colors.empty()) op.fail("needs at least one colour", "colors");
    const Vec2 size(painter.width(), painter.height());
    for (int i = 0; i < count; ++i) {
        // Four consecutive hash inputs belong to one stone (stone 2 uses 8 to 11), so stones share
        // none. The squash below uses the plain index and therefore takes another seed.
        const Vec2 at(hash01(std::uint32_t(4 * i), seed) * size.x, hash01(std::uint32_t(4 * i + 1), seed) * size.y);
        const float r = rmin + (rmax - rmin) * hash01(std::uint32_t(4 * i + 2), seed);
        // hash01 stays below 1, but the rounded float product could still equal the colour count;
        // the remainder keeps the index in range.
        const Vec4 c = colors[std::size_t(hash01(std::uint32_t(4 * i + 3), seed) * float(colors.size())) % colors.size()];
        const float squash = 0.7f + 0.3f * hash01(std::uint32_t(i), seed + 7);
        // Draws the stone at nine offsets of one image size, so the part cut off at one edge shows
        // up at the opposite one.
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy) {
                const Vec2 centre = at + Vec2(ox * size.x, oy * size.y);
                if (centre.x < -rmax || centre.y < -rmax || centre.x > size.x + rmax || centre.y > size.y + rmax) continue;
                painter.ellipse(centre + Vec2(r * 0.15f), Vec2(r, r * squash), 0, Vec4(0, 0, 0, 0.35f));
                painter.ellipse(centre, Vec2(r, r * squash), 0, c);
                painter.ellipse(centre - Vec2(r * 0.3f), Vec2(r * 0.35f, r * 0.25f), 0, Vec4(1, 1, 1, 0.35f));
            }
    }
}

// Bright wavy lines where the cells of a wrapped Voronoi pattern meet, like light on a pool floor.
void caustics(Painter& painter, const RecipeNode& op) {
    // The lines come from comparing the nearest site with the second nearest. With a single site
    // d2 would stay at 1e30 and nothing would show.
    const int cells = std::max(2, op.count("cells", 12));
    const float width = op.number("width", 3.0f);
    const Vec4 color = op.color("color");
    const auto seed = std::uint32_t(op.integer("seed", 1));
    const Vec2 size(painter.width(), painter.height());
    std::vector<Vec2> sites;
    for (int i = 0; i < cells; ++i)
        sites.emplace_back(hash01(std::uint32_t(2 * i), seed) * size.x, hash01(std::uint32_t(2 * i + 1), seed) * size.y);
    for (int y = 0; y < painter.height(); ++y)
        for (int x = 0; x < painter.width(); ++x) {
            const Vec2 p(x + 0.5f, y + 0.5f);
            float d1 = 1e30f, d2 = 1e30f;
            for (Vec2 s : sites) {
                const float d = glm::length(wrapped(p - s, size));
                // The old nearest must move to second place before d1 is overwritten.
                if (d < d1) d2 = d1, d1 = d;
                else if (d < d2) d2 = d;
            }
            // Where cells meet the two distances are equal, so the glow is 1. With a width of 3, a
            // difference of 3 gives exp(-1), about 0.37, and one of 6 gives about 0.02.
            const float edge = (d2 - d1) / width;
            const float glowing = std::exp(-edge * edge);
            painter.blend(x, y, color, glowing);
        }
}

// Changes the image's bytes directly, so it grains what earlier ops drew and leaves later ones
// smooth. Alpha is not touched.
void noise(ImageData& image, const RecipeNode& op) {
    const float amount = op.number("amount", 0.05f);
    const auto seed = std::uint32_t(op.integer("seed", 1));
    for (std::size_t i = 0; i < image.rgba.size() / 4; ++i) {
        // The factor runs from 1 - amount to 1 + amount: at 0.05 a byte of 200 lands between 190
        // and 210. Sharing it among the three channels keeps the hue.
        const float k = 1.0f + amount * (2.0f * hash01(std::uint32_t(i), seed) - 1.0f);
        for (int c = 0; c < 3; ++c)
            image.rgba[i * 4 + std::size_t(c)] = std::uint8_t(std::clamp(float(image.rgba[i * 4 + std::size_t(c)]) * k, 0.0f, 255.0f));
    }
}

void bubbles(Painter& painter, const RecipeNode& op) {
    const Rect area = rectOf(op, "rect");
    const int count = op.count("count", 8);
    const float rmin = op.number("rmin", 3), rmax = op.number("rmax", 9);
    const auto seed = std::uint32_t(op.integer("seed", 1));
    const Vec4 color = op.color("color", Vec4(1, 1, 1, 0.9f));
    for (int i = 0; i < count; ++i) {
        const Vec2 at = area.low + area.size * Vec2(hash01(std::uint32_t(3 * i), seed), hash01(std::uint32_t(3 * i + 1), seed));
        const float r = rmin + (rmax - rmin) * hash01(std::uint32_t(3 * i + 2), seed);
        // A faint body, then a rim kept at least one unit thick so that small bubbles still show,
        // then a glint up and left.
        painter.circle(at, r, Vec4(Vec3(color), color.a * 0.18f));
        painter.ring(at, r, std::max(1.0f, r * 0.16f), color);
        painter.circle(at + Vec2(-r * 0.35f, -r * 0.35f), r * 0.22f, color);
    }
}

void star(Painter& painter, const RecipeNode& op) {
    const Vec2 at = op["at"].asVec2();
    const float r = op.number("r"), inner = op.number("inner", 0.45f) * r;
    const int points = std::max(3, op.count("points", 5));
    const float rot = glm::radians(op.number("rot", -90));
    std::vector<Vec2> outline;
    for (int i = 0; i < points * 2; ++i) {
        // Tips at r and notches at the inner radius alternate: five points give ten corners, 36
        // degrees apart. As y points down, the default of -90 degrees puts the first tip at the
        // top.
        const float a = rot + 3.14159265f * float(i) / float(points);
        const float rr = i % 2 == 0 ? r : inner;
        outline.emplace_back(at.x + rr * std::cos(a), at.y + rr * std::sin(a));
    }
    painter.polygon(outline, op.color("color"));
}

void drawOps(ImageData& image, const RecipeNode& ops, const ImageContext& context, Vec2 scale, int depth);

void drawOp(ImageData& image, const RecipeNode& op, const ImageContext& context, Vec2 scale, int depth) {
    Painter painter(image, scale);
    const float pixelsPerUnit = std::min(scale.x, scale.y);  // for what keeps its shape: text, meshes
    const std::string kind = op.text("op");
    if (kind == "fill") painter.fill(op.color("color"));
    else if (kind == "gradient") {
        const auto colors = op["colors"].items();
        if (colors.size() != 2) op.fail("expected two colours", "colors");
        painter.linearGradient(op["from"].asVec2(), op["to"].asVec2(), colors[0].asColor(), colors[1].asColor());
    } else if (kind == "radial") painter.radialGradient(op["at"].asVec2(), op.number("r"), op.color("inner"), op.color("outer"));
    else if (kind == "circle") painter.circle(op["at"].asVec2(), op.number("r"), op.color("color"));
    else if (kind == "ring") painter.ring(op["at"].asVec2(), op.number("r"), op.number("width", 2), op.color("color"));
    else if (kind == "ellipse") painter.ellipse(op["at"].asVec2(), op["radii"].asVec2(), op.number("rot", 0), op.color("color"));
    else if (kind == "rrect" || kind == "rrectOutline") {
        const Rect r = rectOf(op, "rect");
        if (kind == "rrect") painter.roundRect(r.low, r.low + r.size, op.number("r", 0), op.color("color"));
        else painter.roundRectOutline(r.low, r.low + r.size, op.number("r", 0), op.number("width", 2), op.color("color"));
    } else if (kind == "line") painter.polyline(op.points("points"), op.number("width", 2), op.color("color"));
    else if (kind == "arc") {
        const Vec2 at = op["at"].asVec2();
        const float r = op.number("r"), from = glm::radians(op.number("from", 0)), to = glm::radians(op.number("to", 360));
        std::vector<Vec2> points;
        // The arc is 32 straight pieces whatever its radius. From 0 to 360 degrees they span 11.25
        // each, and the last point falls back on the first, closing the circle.
        for (int i = 0; i <= 32; ++i) {
            const float a = from + (to - from) * float(i) / 32.0f;
            points.emplace_back(at.x + r * std::cos(a), at.y + r * std::sin(a));
        }
        painter.polyline(points, op.number("width", 2), op.color("color"));
    } else if (kind == "poly") painter.polygon(op.points("points"), op.color("color"));
    else if (kind == "star") star(painter, op);
    else if (kind == "bubbles") bubbles(painter, op);
    else if (kind == "pebbles") pebbles(painter, op);
    else if (kind == "caustics") caustics(painter, op);
    else if (kind == "noise") noise(image, op);
    else if (kind == "text") {
        if (!context.font) op.fail("no font is loaded for text");
        TextStyle style;
        style.pixelHeight = op.number("size", 32) * pixelsPerUnit;
        // The limit is on the scaled height: a size of 600 passes at scale 1 and fails at scale 2.
        // The negated test also turns away NaN.
        if (!(style.pixelHeight > 0 && style.pixelHeight <= 1024))
            op.fail("must be above 0 and at most 1024 pixels", "size");
        style.color = op.color("color", Vec4(1));
        style.outlineColor = op.color("outline", Vec4(0, 0, 0, 1));
        style.outlineWidth = op.number("outlineWidth", 0);
        // Checked in units, before scaling, unlike the text height above.
        if (!(style.outlineWidth >= 0 && style.outlineWidth <= 64))
            op.fail("must be 0 to 64 pixels", "outlineWidth");
        style.outlineWidth *= pixelsPerUnit;
        style.shadowOffset = op.vec2("shadow", Vec2(0)) * pixelsPerUnit;
        style.align = op.number("align", 0.5f);
        style.maxWidth = op.number("width", 0) * pixelsPerUnit;
        const std::string english = op.text("text");
        const std::string shown = context.words ? std::string(context.words->lookup(english)) : english;
        Vec2 at = op["at"].asVec2() * scale;  // pixels, as the font draws
        if (op.has("box")) {
            // A badge behind the words, as drawn for the English ones, widened to the right by as much
            // as the shown words are wider; the words stay in its middle.
            const RecipeNode box = op["box"];
            const Rect r = rectOf(box, "rect");
            // Widths are measured in pixels but roundRect takes units, hence the division by
            // scale.x. At scale.x 2, words 30 pixels wider add 15 units to the badge and move the
            // anchor 15 pixels. Shorter words leave the badge at its recipe size.
            const float wider = std::max(0.0f, context.font->width(shown, style.pixelHeight) -
                                                   context.font->width(english, style.pixelHeight));
            painter.roundRect(r.low, r.low + r.size + Vec2(wider / scale.x, 0.0f), box.number("r", 0), box.color("color"));
            at.x += wider * 0.5f;
        }
        context.font->draw(image, shown, at, style);
    } else if (kind == "mesh") {
        const std::string path = op.text("mesh");
        // The mesh has to be in the resources before the picture is drawn; it is not made on
        // demand here.
        const MeshData* mesh = context.resources.findMesh(path);
        if (!mesh) op.fail("no mesh '" + path + "' has been made", "mesh");
        SnapshotView view;
        view.eulerDegrees = op.vec3("rot", Vec3(0));
        view.centre = op["at"].asVec2() * scale;
        view.size = op.number("size") * pixelsPerUnit;
        drawMeshSnapshot(image, *mesh, view);
    } else if (kind == "use") {
        const std::string name = op.text("ops");
        auto it = context.opGroups.find(name);
        if (it == context.opGroups.end()) op.fail("no op group named '" + name + "'", "ops");
        if (depth >= maxUseDepth) op.fail("op groups nest too deep", "ops");
        // A group has no placement of its own: its ops run with the caller's coordinates and
        // scale.
        drawOps(image, it->second, context, scale, depth + 1);
    } else op.fail("unknown op '" + kind + "'", "op");
}

void drawOps(ImageData& image, const RecipeNode& ops, const ImageContext& context, Vec2 scale, int depth) {
    for (const RecipeNode& op : ops.items()) drawOp(image, op, context, scale, depth);
}
}  // namespace

Vec2 imageSize(const RecipeNode& recipe) {
    const Vec2 size = recipe["size"].asVec2();
    if (size.x < 1 || size.y < 1 || size.x > 4096 || size.y > 4096) recipe.fail("must be 1 to 4096 pixels", "size");
    return size;
}

ImageData buildImage(const RecipeNode& recipe, const ImageContext& context, Vec2 scale) {
    const Vec2 pixels = glm::round(imageSize(recipe) * scale);
    // Checked again after scaling, since a size valid in units can still round to 0 pixels or pass
    // the limit, as 3000 units at scale 2 would.
    if (!(pixels.x >= 1 && pixels.y >= 1 && pixels.x <= maxPixels && pixels.y <= maxPixels))
        recipe.fail("drawn at " + std::to_string(int(pixels.x)) + " x " + std::to_string(int(pixels.y)) +
                        " pixels, beyond 1 to " + std::to_string(maxPixels), "size");
    ImageData image = blankImage(int(pixels.x), int(pixels.y));
    // Passes the ratio of the rounded size to the recipe's, not the scale asked for, so the units
    // span the image exactly. 101 units at scale 1.5 round to 152 pixels, and the ops run at 152 /
    // 101, about 1.505.
    drawOps(image, recipe["ops"], context, pixels / imageSize(recipe), 0);
    return image;
}

}  // namespace cw::art
