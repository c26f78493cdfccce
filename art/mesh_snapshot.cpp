/*
 * Draws a mesh into an image with a depth buffer and no perspective. The vertices are turned, lit
 * and projected once, the triangles are then filled into a private window at twice the picture's
 * resolution, and that window is averaged down and blended onto the picture. The window covers
 * just the model and may reach past the picture, since Painter::blend ignores outside pixels.
 * Depth grows away from the viewer, so the smaller value wins.
 */
#include "art/mesh_snapshot.h"

#include <algorithm>
#include <cmath>

#include "art/painter.h"

namespace cw::art {
namespace {
constexpr int supersample = 2;

struct Projected {
    Vec2 screen;  // supersampled pixels
    float depth;
    Vec4 color;
};
}  // namespace

void drawMeshSnapshot(ImageData& image, const MeshData& mesh, const SnapshotView& view) {
    if (mesh.empty() || image.empty()) return;
    const glm::mat3 turn = glm::mat3_cast(eulerToQuat(view.eulerDegrees));
    Vec3 low(1e30f), high(-1e30f);
    for (const Vertex& v : mesh.vertices) {
        const Vec3 p = turn * v.position;
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The floor keeps a model without width or height from dividing by zero.
    const float extent = std::max({high.x - low.x, high.y - low.y, 1e-6f});
    // Supersampled pixels per model unit: a model 2 units wide at size 64 gets 64 / 2 * 2 = 64.
    const float scale = view.size / extent * supersample;
    const Vec3 mid = (low + high) * 0.5f;
    const Vec3 light = glm::normalize(view.light);

    // The supersampled window covering the model only.
    const float halfW = (high.x - low.x) * scale * 0.5f + 2, halfH = (high.y - low.y) * scale * 0.5f + 2;
    // The extra picture pixel per side makes up for the origin being rounded down below, which
    // shifts the model within the window.
    const int w = int(std::ceil(halfW * 2)) + 2 * supersample, h = int(std::ceil(halfH * 2)) + 2 * supersample;
    // The window's corner in supersampled pixels, on a whole picture pixel so samples line up.
    const Vec2 origin = glm::floor(view.centre - Vec2(halfW, halfH) / float(supersample)) * float(supersample);
    std::vector<Vec4> color(std::size_t(w) * std::size_t(h), Vec4(0));
    std::vector<float> depth(color.size(), 1e30f);

    std::vector<Projected> pv(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        const Vec3 p = turn * v.position - mid;
        const Vec3 n = glm::normalize(turn * v.normal);
        // Two-sided soft light with a little rim brightening toward the edges.
        const float lambert = std::abs(glm::dot(n, light));
        const float rim = std::pow(1.0f - std::abs(n.z), 3.0f) * 0.15f;
        const float k = 0.5f + 0.6f * lambert + rim;
        // Model y points up and picture y down, hence the minus. Colours are capped at 1 because k
        // can exceed it.
        pv[i] = {{p.x * scale + view.centre.x * supersample - origin.x, -p.y * scale + view.centre.y * supersample - origin.y}, p.z, Vec4(glm::min(Vec3(v.color) * k, Vec3(1)), v.color.a)};
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Projected& a = pv[mesh.indices[t]];
        const Projected& b = pv[mesh.indices[t + 1]];
        const Projected& c = pv[mesh.indices[t + 2]];
        // Twice the signed area. Dividing by it with its sign makes the weights below positive
        // inside for either winding, so no face is culled; edge-on triangles are skipped.
        const float area = (b.screen.x - a.screen.x) * (c.screen.y - a.screen.y) -
                           (b.screen.y - a.screen.y) * (c.screen.x - a.screen.x);
        if (std::abs(area) < 1e-9f) continue;
        const int x0 = std::max(0, int(std::floor(std::min({a.screen.x, b.screen.x, c.screen.x}))));
        const int x1 = std::min(w - 1, int(std::ceil(std::max({a.screen.x, b.screen.x, c.screen.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.screen.y, b.screen.y, c.screen.y}))));
        const int y1 = std::min(h - 1, int(std::ceil(std::max({a.screen.y, b.screen.y, c.screen.y}))));
        // The first corner decides for the whole triangle.
        const bool opaque = a.color.a >= 0.99f;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p(x + 0.5f, y + 0.5f);
                // Each weight is the share of the area opposite its corner. Without perspective,
                // depth and colour vary linearly across the screen, so plain weighting is enough.
                const float wa = ((b.screen.x - p.x) * (c.screen.y - p.y) - (b.screen.y - p.y) * (c.screen.x - p.x)) / area;
                const float wb = ((c.screen.x - p.x) * (a.screen.y - p.y) - (c.screen.y - p.y) * (a.screen.x - p.x)) / area;
                const float wc = 1.0f - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                const float z = wa * a.depth + wb * b.depth + wc * c.depth;
                const std::size_t k = std::size_t(y) * std::size_t(w) + std::size_t(x);
                // On equal depth the triangle drawn first stays.
                if (z >= depth[k]) continue;
                const Vec4 c4 = a.color * wa + b.color * wb + c.color * wc;
                if (opaque) {
                    depth[k] = z;
                    color[k] = c4;
                } else {
                    // Translucent triangles are hidden by nearer opaque ones but leave the depth
                    // alone, so they blend in mesh order. An opaque triangle drawn later covers
                    // them even from behind; translucent parts belong after opaque ones.
                    const float al = c4.a;
                    color[k] = Vec4(glm::mix(Vec3(color[k]), Vec3(c4), al), color[k].a + al * (1 - color[k].a));
                }
            }
    }
    // Down-sample into the picture.
    Painter painter(image);
    const int ox = int(origin.x), oy = int(origin.y);
    // The origin is a multiple of supersample, so this division is exact, also for negative
    // values.
    const int px0 = ox / supersample, py0 = oy / supersample;
    const int px1 = (ox + w) / supersample, py1 = (oy + h) / supersample;
    for (int py = py0; py <= py1; ++py)
        for (int px = px0; px <= px1; ++px) {
            Vec3 sum(0);
            float alpha = 0;
            for (int sy = 0; sy < supersample; ++sy)
                for (int sx = 0; sx < supersample; ++sx) {
                    const int x = px * supersample + sx - ox, y = py * supersample + sy - oy;
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    const Vec4& c = color[std::size_t(y) * std::size_t(w) + std::size_t(x)];
                    // Weighting by alpha keeps empty samples from darkening the edge. Two opaque
                    // red samples out of four sum to red 2 and alpha 2: pure red, laid on with
                    // coverage 0.5.
                    sum += Vec3(c) * c.a;
                    alpha += c.a;
                }
            if (alpha <= 0) continue;
            painter.blend(px, py, Vec4(sum / alpha, 1.0f), alpha / float(supersample * supersample));
        }
}

}  // namespace cw::art
