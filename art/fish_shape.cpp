#include "art/fish_shape.h"

#include <cmath>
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

// A thin fin in the body's mid-plane (x = 0) from an outline of (z, y) points.
MeshData finMesh(const std::vector<Vec2>& zy, float thickness) {
    MeshData m = extrude(zy, thickness);
    // Extrude's x, y, z -> fish z, y, x.
    transformMesh(m, Mat4(Vec4(0, 0, 1, 0), Vec4(0, 1, 0, 0), Vec4(1, 0, 0, 0), Vec4(0, 0, 0, 1)));
    return m;
}

MeshData tailFin(const Body& b, const RecipeNode& tail, float thickness) {
    const float spread = tail.number("spread", 0.55f) * b.height;
    const float fork = tail.number("fork", 0.35f);
    const float root = b.z(0) + 0.04f * b.length, tip = -0.5f * b.length;
    const float rootHalf = b.peduncle * b.height * 0.45f;
    return finMesh({{root, rootHalf},
                    {tip, spread},
                    {tip + std::max(0.05f, fork) * (root - tip), 0.0f},
                    {tip, -spread},
                    {root, -rootHalf}},
                   thickness);
}

MeshData ridgeFin(const Body& b, const RecipeNode& fin, float thickness, bool below) {
    const float from = fin.number("from", 0.3f), until = fin.number("until", 0.65f);
    const float height = fin.number("height", 0.35f) * b.height;
    const float sweep = fin.number("sweep", 0.12f) * b.length;
    const float sign = below ? -1.0f : 1.0f;
    auto edge = [&](float t) { return (below ? b.bottom(t) : b.top(t)) * 0.8f; };
    const float zBack = b.z(from), zFront = b.z(until);
    return finMesh({{zFront, edge(until)},
                    {zFront - sweep, edge(until) + sign * height},
                    {zBack - sweep * 0.5f, edge(from) + sign * height * 0.45f},
                    {zBack, edge(from)}},
                   thickness);
}

MeshData sideFins(const Body& b, const RecipeNode& fin, float thickness) {
    const float size = fin.number("size", 0.16f) * b.length;
    const float t = fin.number("at", 0.68f);
    MeshData one = finMesh({{0, 0}, {-size, size * 0.35f}, {-size * 0.8f, -size * 0.3f}}, thickness);
    transformMesh(one, placement({b.side(t) * 0.8f, b.bottom(t) * 0.35f, b.z(t)}, {20, 35, -25}, Vec3(1)));
    MeshData both = one;
    transformMesh(one, glm::scale(Mat4(1), Vec3(-1, 1, 1)));
    append(both, one);
    return both;
}

MeshData eyes(const Body& b, const RecipeNode& eye) {
    const float size = eye.number("size", 0.09f) * b.length;
    const float t = eye.number("at", 0.86f);
    const Vec3 at{b.side(t) * 0.78f, b.top(t) * 0.3f, b.z(t)};
    MeshData ball = ellipsoid(Vec3(size * 0.7f, size, size), 8, 5);
    flatShade(ball);
    for (Vertex& v : ball.vertices) v.color = eye.color("color", Vec4(1));
    MeshData pupil = ellipsoid(Vec3(size * 0.4f, size * 0.6f, size * 0.6f), 6, 4);
    flatShade(pupil);
    for (Vertex& v : pupil.vertices) v.color = eye.color("pupil", Vec4(0.05f, 0.05f, 0.1f, 1));
    transformMesh(pupil, glm::translate(Mat4(1), Vec3(size * 0.22f, 0, size * 0.08f)));
    append(ball, pupil);
    transformMesh(ball, glm::translate(Mat4(1), at));
    MeshData both = ball;
    transformMesh(ball, glm::scale(Mat4(1), Vec3(-1, 1, 1)));
    append(both, ball);
    return both;
}

MeshData teeth(const Body& b, const RecipeNode& teeth) {
    const int count = teeth.integer("count", 6);
    const float size = teeth.number("size", 0.05f) * b.length;
    MeshData row;
    for (int i = 0; i < count; ++i) {
        // Around the front of the lower lip line, from one side of the mouth to the other.
        const float a = (float(i) / float(std::max(1, count - 1)) - 0.5f) * 2.4f;
        const float t = 0.93f;
        MeshData tooth = cylinder(size * 0.35f, 0.0f, size, 4);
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

MeshData fishShape(const RecipeNode& fish) {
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

    MeshData body = bodyMesh(b, fish.integer("rings", 10), fish.integer("slices", 8));
    if (fish.has("body")) paintMesh(body, fish["body"]);

    const float thickness = std::max(0.015f, b.width * 0.12f);
    const Json emptyObject = Json::object();
    const RecipeNode none(emptyObject, fish.file(), fish.path());
    MeshData fins = tailFin(b, fish.has("tail") ? fish["tail"] : none, thickness);
    if (fish.has("dorsal")) append(fins, ridgeFin(b, fish["dorsal"], thickness, false));
    if (fish.has("anal")) append(fins, ridgeFin(b, fish["anal"], thickness, true));
    if (fish.has("pectoral")) append(fins, sideFins(b, fish["pectoral"], thickness));
    if (fish.has("fins")) paintMesh(fins, fish["fins"]);

    append(body, fins);
    append(body, eyes(b, fish.has("eye") ? fish["eye"] : none));
    if (fish.has("teeth")) append(body, teeth(b, fish["teeth"]));
    return body;
}

}  // namespace cw::art
