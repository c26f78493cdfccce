// Faceted meshes in their compact form: corners shared, each triangle's colour and normal on its last
// corner, winding kept; meshes that are not faceted are refused; and drawn, the compact form looks like
// the mesh it came from, lit per pixel or (small triangles) once per triangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/render/faceted_mesh.h"
#include "render_fixture.h"

namespace cw::test {
namespace {

const std::array<Vec4, 3> colours{Vec4(0.9f, 0.3f, 0.2f, 1), Vec4(0.2f, 0.8f, 0.3f, 1), Vec4(0.3f, 0.4f, 0.9f, 1)};

// Adds a triangle of a shape around the origin with corners of its own carrying its face normal, as
// the art makes faceted shapes, wound so that the normal points outward.
void addFacet(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec4 colour) {
    Vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, a + b + c) < 0) {
        std::swap(b, c);
        n = -n;
    }
    for (Vec3 p : {a, b, c}) {
        m.indices.push_back(std::uint32_t(m.vertices.size()));
        m.vertices.push_back({p, glm::normalize(n), colour, Vec2(0)});
    }
}

// An octahedron of radius 1, the faces in three colours.
MeshData faceted8() {
    const std::array<Vec3, 6> tip{Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                  Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
    MeshData m;
    int face = 0;
    for (int x : {0, 1})
        for (int y : {2, 3})
            for (int z : {4, 5}) addFacet(m, tip[x], tip[y], tip[z], colours[face++ % 3]);
    return m;
}

// A faceted ball of radius 1 in bands of 12 by 24 quads of two triangles, the bands in three colours:
// its triangles are small (edges below MeshCache::smallFacetEdge).
MeshData facetedBall() {
    constexpr int bands = 12, around = 24;
    const auto at = [](int band, int step) {
        const float polar = 3.14159265f * float(band) / bands, azimuth = 6.2831853f * float(step) / around;
        return Vec3(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
    };
    MeshData m;
    for (int band = 0; band < bands; ++band)
        for (int step = 0; step < around; ++step) {
            const Vec3 a = at(band, step), b = at(band, step + 1), c = at(band + 1, step + 1), d = at(band + 1, step);
            if (band > 0) addFacet(m, a, b, c, colours[band % 3]);
            if (band < bands - 1) addFacet(m, a, c, d, colours[band % 3]);
        }
    return m;
}

// The same mesh with one more triangle, of no area and with a corner normal of its own: it covers no
// pixel, but makes the mesh not faceted, so it is drawn as it is, lit per pixel.
MeshData asItIs(MeshData mesh) {
    Vertex odd = mesh.vertices[0];
    for (int k = 0; k < 3; ++k) {
        mesh.indices.push_back(std::uint32_t(mesh.vertices.size()));
        mesh.vertices.push_back(odd);
        odd.normal = Vec3(0, 1, 0);
    }
    return mesh;
}

// The number of colour channels that differ by more than `by` between two frames.
int differingChannels(const ImageData& a, const ImageData& b, int by = 3) {
    int differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) differing += std::abs(int(a.rgba[i]) - int(b.rgba[i])) > by ? 1 : 0;
    return differing;
}

TEST(FacetedMesh, SharesCornersKeepsWindingAndPutsEachColourAndNormalOnTheLastCorner) {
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
        const FacetedVertex& last = compact->vertices[compact->indices[t + 2]];
        EXPECT_EQ(last.color, flat.vertices[flat.indices[t]].color) << "triangle " << t / 3;
        EXPECT_LT(glm::length(last.normal - flat.vertices[flat.indices[t]].normal), 1e-6f) << "triangle " << t / 3;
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
    engine_.resources().addMesh("test/as-it-is", asItIs(faceted8()));

    addCamera({0, 0.6f, -4}, glm::normalize(Vec3(0, -0.15f, 1)));
    GameObject& shape = addMesh("test/faceted", {0, 0, 0});
    shape.setRotation(eulerToQuat({20, 35, 0}));
    const ImageData compact = drawFrame();
    shape.get<MeshView>()->mesh = "test/as-it-is";
    const ImageData original = drawFrame();
    keep(compact, "faceted_compact");
    keep(original, "faceted_as_it_is");

    ASSERT_GT(changedPixels(compact, 0, 0, frameWidth, frameHeight), 1000);
    // Only pixels along the edges may differ, where the two forms pick a neighbour's plane.
    EXPECT_LT(differingChannels(compact, original), 60);
}

// Small triangles are lit once each, at the last corner, with that corner's view, depth and fog:
// across a small triangle these change too little to show; the sun's highlight, which changes most,
// stays level across each. Above the water, so that no caustics play (worked out at the corners there,
// per pixel for the mesh as it is).
TEST_F(FacetedDraw, SmallTrianglesLitOnceLookLikeLitPerPixel) {
    engine_.resources().addMesh("test/ball", facetedBall());
    engine_.resources().addMesh("test/as-it-is", asItIs(facetedBall()));
    addCamera({0, 40.6f, -3.5f}, glm::normalize(Vec3(0, -0.15f, 1)));
    GameObject& ball = addMesh("test/ball", {0, 40, 0});
    ball.setRotation(eulerToQuat({20, 35, 0}));
    const ImageData litOnce = drawFrame();
    ball.get<MeshView>()->mesh = "test/as-it-is";
    const ImageData perPixel = drawFrame();
    keep(litOnce, "faceted_lit_once");
    keep(perPixel, "faceted_lit_per_pixel");

    const int ballPixels = changedPixels(litOnce, 0, 0, frameWidth, frameHeight);
    ASSERT_GT(ballPixels, 4000);
    EXPECT_EQ(differingChannels(litOnce, perPixel, 16), 0);
    // In the highlight: a tenth of the ball's colour channels at most.
    EXPECT_LT(differingChannels(litOnce, perPixel), ballPixels * 3 / 10);
}

}  // namespace
}  // namespace cw::test
