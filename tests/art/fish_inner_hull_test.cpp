// Every fish and its stand-in has a convex shape inside its body (what hides the fish behind it), and
// it is safe: from every side, near and far, each line of sight to a point of the shape meets a front
// face of the fish before it, so the drawn fish covers the shape wherever the shape shows. So does a
// body that is not convex (a box is found inside it); a ring, whose middle is outside it, has none.
#include <gtest/gtest.h>

#include <cmath>

#include "art/game_assets.h"
#include "art/mesh_builder.h"
#include "engine/core/content_loader.h"
#include "engine/render/inner_hull.h"
#include "engine/render/mesh_detail.h"

namespace {

using cw::Vec3;

// Whether the line from `from` toward `to` crosses a triangle facing `from` (wound clockwise seen from
// its front, cross(b - a, c - a) pointing out) before reaching `to`.
bool frontFaceBefore(const cw::MeshData& mesh, Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                   c = mesh.vertices[mesh.indices[t + 2]].position;
        const Vec3 ab = b - a, ac = c - a;
        if (glm::dot(glm::cross(ab, ac), d) >= 0.0f) continue;  // seen from behind or edge on
        // Moeller-Trumbore: from + s d = a + u ab + v ac.
        const Vec3 p = glm::cross(d, ac);
        const float det = glm::dot(ab, p);
        const Vec3 o = from - a;
        const float u = glm::dot(o, p) / det;
        const Vec3 q = glm::cross(o, ab);
        const float v = glm::dot(d, q) / det, s = glm::dot(ac, q) / det;
        // A line through an edge that two triangles share meets either (a rasteriser gives the pixel
        // to one of them), to within rounding.
        constexpr float onEdge = 1e-5f;
        if (u >= -onEdge && v >= -onEdge && u + v <= 1.0f + onEdge && s > 0.0f && s < 1.0f) return true;
    }
    return false;
}

// Points of the convex hull of `corners`: the corners, their middle and points between pairs.
std::vector<Vec3> pointsOfHull(const std::vector<Vec3>& corners) {
    Vec3 middle(0.0f);
    for (Vec3 c : corners) middle += c;
    middle /= float(corners.size());
    std::vector<Vec3> points = corners;
    points.push_back(middle);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        points.push_back((corners[i] + corners[(i * 7 + 3) % corners.size()]) * 0.5f);
        points.push_back((corners[i] + middle) * 0.5f);
    }
    return points;
}

// How many lines of sight from around the mesh, near and far, reach a point of the hull without
// meeting a front face first.
int unseenLines(const cw::MeshData& mesh, const std::vector<Vec3>& hull) {
    Vec3 lo(1e30f), hi(-1e30f);
    for (const cw::Vertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    const Vec3 middle = (lo + hi) * 0.5f;
    const float radius = glm::length(hi - lo) * 0.5f;
    int unseen = 0;
    for (Vec3 point : pointsOfHull(hull)) {
        constexpr int sides = 150;
        for (int k = 0; k < sides; ++k) {
            const float y = 1.0f - 2.0f * (float(k) + 0.5f) / float(sides), ring = std::sqrt(1.0f - y * y);
            const float turn = float(k) * 2.39996323f;
            const Vec3 side(ring * std::cos(turn), y, ring * std::sin(turn));
            for (float distance : {1.02f, 10.0f})
                if (!frontFaceBefore(mesh, middle + side * radius * distance, point)) ++unseen;
        }
    }
    return unseen;
}

TEST(FishInnerHull, EveryFishCoversTheShapeInsideItsBodyFromEverySide) {
    cw::Resources resources;
    cw::makeGameAssets(resources, cw::defaultContentDir());
    std::vector<std::string> paths;
    for (int i = 1; i <= 31; ++i) paths.push_back("mesh/fish" + std::to_string(i));
    paths.insert(paths.end(), {"mesh/pir1", "mesh/pir2"});
    for (const std::string& path : paths)
        for (const std::string& make : {path, cw::standInPath(path, cw::standIns[0])}) {
            SCOPED_TRACE(make);
            const cw::MeshData* mesh = resources.findMesh(make);
            ASSERT_NE(mesh, nullptr);
            const std::vector<Vec3> hull = cw::innerHull(*mesh);
            ASSERT_FALSE(hull.empty());
            // Most of the body, not a sliver of it: a good part of the fish's length and height with
            // its fins.
            Vec3 lo(1e30f), hi(-1e30f), shapeLo(1e30f), shapeHi(-1e30f);
            for (const cw::Vertex& v : mesh->vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            for (Vec3 c : hull) {
                shapeLo = glm::min(shapeLo, c);
                shapeHi = glm::max(shapeHi, c);
            }
            const Vec3 share = (shapeHi - shapeLo) / (hi - lo);
            EXPECT_GT(std::min({share.x, share.y, share.z}), 0.3f) << share.x << " " << share.y << " " << share.z;
            EXPECT_EQ(unseenLines(*mesh, hull), 0);
        }
}

TEST(FishInnerHull, ABodyThatIsNotConvexHasABoxInsideAndARingNone) {
    // A slab with a corner cut out, the middle of its bounds inside it.
    const cw::MeshData l = cw::art::extrude({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 3}, {0, 3}}, 1.0f);
    const std::vector<Vec3> box = cw::innerHull(l);
    ASSERT_EQ(box.size(), 8u);
    EXPECT_EQ(unseenLines(l, box), 0);
    EXPECT_TRUE(cw::innerHull(cw::art::torus(2.0f, 0.5f, 16, 8)).empty());
}

}  // namespace
