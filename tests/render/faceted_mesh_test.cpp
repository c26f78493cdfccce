// Faceted meshes in their compact form: corners shared, each triangle's colour on its last corner,
// winding kept; meshes that are not faceted are refused; and drawn, the compact form looks like the
// mesh it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/render/faceted_mesh.h"
#include "render_fixture.h"

namespace cw::test {
namespace {

// An octahedron of radius 1, every triangle with corners of its own carrying its face normal, the
// faces in three colours, as the art makes faceted shapes.
MeshData faceted8() {
    const std::array<Vec3, 6> tip{Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                  Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
    const std::array<Vec4, 3> colours{Vec4(0.9f, 0.3f, 0.2f, 1), Vec4(0.2f, 0.8f, 0.3f, 1), Vec4(0.3f, 0.4f, 0.9f, 1)};
    MeshData m;
    int face = 0;
    for (int x : {0, 1})
        for (int y : {2, 3})
            for (int z : {4, 5}) {
                Vec3 a = tip[x], b = tip[y], c = tip[z];
                Vec3 n = glm::cross(b - a, c - a);
                if (glm::dot(n, a + b + c) < 0) {  // wind so that the normal points outward
                    std::swap(b, c);
                    n = -n;
                }
                for (Vec3 p : {a, b, c}) {
                    m.indices.push_back(std::uint32_t(m.vertices.size()));
                    m.vertices.push_back({p, glm::normalize(n), colours[face % 3], Vec2(0)});
                }
                ++face;
            }
    return m;
}

TEST(FacetedMesh, SharesCornersKeepsWindingAndPutsEachColourOnTheLastCorner) {
    const MeshData flat = faceted8();
    const std::optional<FacetedMesh> compact = shareFacetedCorners(flat);
    ASSERT_TRUE(compact.has_value());
    ASSERT_EQ(compact->indices.size(), flat.indices.size());
    EXPECT_LT(compact->vertices.size(), flat.vertices.size() / 2);
    for (std::size_t t = 0; t < flat.indices.size(); t += 3) {
        std::array<Vec3, 3> before, after;
        for (int k = 0; k < 3; ++k) {
            before[k] = flat.vertices[flat.indices[t + k]].position;
            after[k] = compact->vertices[compact->indices[t + k]].position;
        }
        // The same corners in the same turn, perhaps starting at another one.
        const auto start = std::find(after.begin(), after.end(), before[0]);
        ASSERT_NE(start, after.end()) << "triangle " << t / 3;
        std::rotate(after.begin(), start, after.end());
        EXPECT_EQ(after, before) << "triangle " << t / 3;
        EXPECT_EQ(compact->vertices[compact->indices[t + 2]].color, flat.vertices[flat.indices[t]].color)
            << "triangle " << t / 3;
    }
}

TEST(FacetedMesh, RefusesMeshesThatAreNotFaceted) {
    struct Case {
        const char* what;
        void (*spoil)(MeshData&);
    };
    const Case cases[] = {
        {"a corner with a normal of its own", [](MeshData& m) { m.vertices[1].normal = glm::normalize(Vec3(1, -1, 1)); }},
        {"a triangle whose normal points against its winding",
         [](MeshData& m) {
             for (int k = 0; k < 3; ++k) m.vertices[std::size_t(k)].normal *= -1.0f;
         }},
        {"a triangle with corners of two colours", [](MeshData& m) { m.vertices[2].color = Vec4(1); }},
        {"an index past the vertices", [](MeshData& m) { m.indices[4] = std::uint32_t(m.vertices.size()); }},
    };
    for (const Case& c : cases) {
        MeshData mesh = faceted8();
        c.spoil(mesh);
        EXPECT_FALSE(shareFacetedCorners(mesh).has_value()) << c.what;
    }
}

using FacetedDraw = RenderTest;

TEST_F(FacetedDraw, CompactFormLooksLikeTheMeshItCameFrom) {
    engine_.resources().addMesh("test/faceted", faceted8());
    // The same mesh with one more triangle, of no area and with a corner normal of its own: it covers
    // no pixel, but makes the mesh not faceted, so it is drawn as it is.
    MeshData asItIs = faceted8();
    Vertex odd = asItIs.vertices[0];
    for (int k = 0; k < 3; ++k) {
        asItIs.indices.push_back(std::uint32_t(asItIs.vertices.size()));
        asItIs.vertices.push_back(odd);
        odd.normal = Vec3(0, 1, 0);
    }
    engine_.resources().addMesh("test/as-it-is", asItIs);

    addCamera({0, 0.6f, -4}, glm::normalize(Vec3(0, -0.15f, 1)));
    GameObject& shape = addMesh("test/faceted", {0, 0, 0});
    shape.setRotation(eulerToQuat({20, 35, 0}));
    const ImageData compact = drawFrame();
    shape.get<MeshView>()->mesh = "test/as-it-is";
    const ImageData original = drawFrame();
    keep(compact, "faceted_compact");
    keep(original, "faceted_as_it_is");

    ASSERT_GT(changedPixels(compact, 0, 0, frameWidth, frameHeight), 1000);
    int differing = 0;
    for (std::size_t i = 0; i < compact.rgba.size(); ++i)
        differing += std::abs(int(compact.rgba[i]) - int(original.rgba[i])) > 3 ? 1 : 0;
    // Only pixels along the edges may differ, where the two forms pick a neighbour's plane.
    EXPECT_LT(differing, 60);
}

}  // namespace
}  // namespace cw::test
