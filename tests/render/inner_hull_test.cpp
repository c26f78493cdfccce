// The convex shape inside a mesh's body (what hides the meshes behind it): inside a closed body and
// nearly as large, and none where the mesh has no body that surely hides, as a table of shapes. That
// the game's fish cover theirs from every side is checked in test_art, with shapes that are not convex.
#include <optional>

#include <gtest/gtest.h>

#include "engine/render/inner_hull.h"
#include "render_fixture.h"

namespace cw::test {
namespace {

MeshData moved(MeshData mesh, Vec3 by) {
    for (Vertex& v : mesh.vertices) v.position += by;
    return mesh;
}

MeshData joined(MeshData a, const MeshData& b) {
    const auto base = std::uint32_t(a.vertices.size());
    a.vertices.insert(a.vertices.end(), b.vertices.begin(), b.vertices.end());
    for (std::uint32_t i : b.indices) a.indices.push_back(base + i);
    return a;
}

MeshData turnedInsideOut(MeshData mesh) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    return mesh;
}

// A sheet without thickness in the x = 0 plane, seen from both sides, as fins are made.
MeshData twoSidedSheet(float height, float length) {
    MeshData front = quadFacingMinusZ();
    for (Vertex& v : front.vertices) v.position = {0.0f, v.position.y * height, v.position.x * length};
    return joined(front, turnedInsideOut(front));
}

TEST(InnerHull, LiesInsideTheBodyAndFillsMostOfItOrIsNoneWithoutABody) {
    const MeshData body = boxMesh({2.0f, 1.0f, 0.5f});
    MeshData open = body;
    open.indices.resize(open.indices.size() - 6);  // the bottom face left out
    MeshData cracked = body;
    cracked.vertices[0].position.x += 1e-4f;  // one corner of a face no longer meets its neighbours'
    const struct {
        const char* shape;
        MeshData mesh;
        std::optional<Vec3> solidLo, solidHi;  // the body the box must lie in, if there is one
    } cases[] = {
        {"a box", body, Vec3(-1.0f, -0.5f, -0.25f), Vec3(1.0f, 0.5f, 0.25f)},
        {"a box off the origin", moved(body, {5, 1, -2}), Vec3(4.0f, 0.5f, -2.25f), Vec3(6.0f, 1.5f, -1.75f)},
        {"a box with a fin through it", joined(body, twoSidedSheet(3.0f, 1.0f)), Vec3(-1.0f, -0.5f, -0.25f),
         Vec3(1.0f, 0.5f, 0.25f)},
        {"the larger of two boxes", joined(moved(boxMesh(Vec3(0.5f)), {3, 0, 0}), body), Vec3(-1.0f, -0.5f, -0.25f),
         Vec3(1.0f, 0.5f, 0.25f)},
        {"a box with a face left out", open, std::nullopt, std::nullopt},
        {"a box with a corner apart", cracked, std::nullopt, std::nullopt},
        {"a box inside out", turnedInsideOut(body), std::nullopt, std::nullopt},
        {"a fin alone", twoSidedSheet(1.0f, 1.0f), std::nullopt, std::nullopt},
        {"no triangles", MeshData{}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::vector<Vec3> shape = innerHull(c.mesh);
        ASSERT_EQ(!shape.empty(), c.solidLo.has_value());
        if (shape.empty()) continue;
        const Vec3 size = *c.solidHi - *c.solidLo, gap = size * innerClearance * 0.5f;
        Vec3 lo(INFINITY), hi(-INFINITY);
        for (Vec3 corner : shape) {
            lo = glm::min(lo, corner);
            hi = glm::max(hi, corner);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(lo[axis], (*c.solidLo)[axis] + gap[axis]) << axis;
            EXPECT_LE(hi[axis], (*c.solidHi)[axis] - gap[axis]) << axis;
            EXPECT_GT(hi[axis] - lo[axis], size[axis] * 0.85f) << axis;
        }
    }
}

}  // namespace
}  // namespace cw::test
