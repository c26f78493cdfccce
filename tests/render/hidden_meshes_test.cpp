// Leaving out what nearer meshes hide keeps the picture exactly as it is: a crowd of meshes and
// pictures, many of them behind nearer ones, and a mesh slid out from behind a nearer one a little at a
// time give the same pixels as when every mesh in view is drawn, on desktop OpenGL and on OpenGL ES.
#include <random>

#include <gtest/gtest.h>

#include "engine/render/mesh_detail.h"
#include "render_fixture.h"

namespace cw::test {
namespace {

// A body 1 x 0.8 x 3 with a fin without thickness above and below it, reaching past its ends.
MeshData finnedBody() {
    MeshData mesh = boxMesh({1.0f, 0.8f, 3.0f});
    MeshData fin = quadFacingMinusZ();
    for (Vertex& v : fin.vertices) v.position = {0.0f, v.position.y * 2.0f, v.position.x * 3.6f};
    for (int side = 0; side < 2; ++side) {
        const auto base = std::uint32_t(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), fin.vertices.begin(), fin.vertices.end());
        for (std::size_t i = 0; i < fin.indices.size(); i += 3) {
            const std::uint32_t a = fin.indices[i], b = fin.indices[i + 1], c = fin.indices[i + 2];
            mesh.indices.insert(mesh.indices.end(), {base + a, base + (side ? c : b), base + (side ? b : c)});
        }
    }
    return mesh;
}

class HiddenMeshes : public RenderTest, public ::testing::WithParamInterface<GlApi> {
protected:
    HiddenMeshes() : RenderTest(GetParam()) {}
    void SetUp() override {
        try {
            RenderTest::SetUp();
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no context of that kind offscreen: " << e.what();
        }
        engine_.resources().addMesh("test/body", finnedBody());
        engine_.resources().addMesh(standInPath("test/body", standIns[0]), finnedBody());
        addCamera({0, 0, -5});
        whole_ = std::make_unique<Renderer>(engine_.resources(), RenderOptions{.leaveOutHidden = false});
    }
    void TearDown() override { whole_.reset(); }

    // The frame drawn with what is hidden left out (stats in renderer_) and drawn whole; both draw a
    // frame first, which makes the pictures.
    std::pair<ImageData, ImageData> frames() {
        const auto draw = [&](Renderer& renderer) {
            for (int i = 0; i < 2; ++i) renderer.draw(engine_.scene(), Screen{frameWidth, frameHeight, 0.0f});
            return renderer.readFrame();
        };
        ImageData whole = draw(*whole_);
        return {draw(*renderer_), std::move(whole)};
    }
    static int differing(const ImageData& a, const ImageData& b) {
        int count = 0;
        for (std::size_t i = 0; i < a.rgba.size(); i += 4)
            if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++count;
        return count;
    }
    const char* api() const { return GetParam() == GlApi::es30 ? "es" : "gl"; }

    std::unique_ptr<Renderer> whole_;
};

TEST_P(HiddenMeshes, ACrowdBehindNearerMeshesLooksTheSame) {
    // A band of cubes across the middle, 110 pixels high.
    for (float x : {-2.0f, 0.0f, 2.0f}) addMesh("mesh/cube", {x, 0, -1.5f}, Vec4(0.6f, 0.6f, 0.5f, 1.0f)).setLocalScale(Vec3(2.0f));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), hue(0.2f, 1.0f), angle(0.0f, 360.0f);
    for (int i = 0; i < 300; ++i) {
        // Behind them: a near layer, one behind it still drawn as meshes, a far crowd drawn as
        // pictures.
        const float distance = i < 40 ? 6.0f + unit(random) : i < 100 ? 7.5f + unit(random) : 30.0f + 25.0f * unit(random);
        GameObject& copy = addMesh("test/body", {unit(random) * distance * 1.1f, unit(random) * distance * 0.55f,
                                                 distance - 5.0f},
                                   Vec4(hue(random), hue(random), hue(random), 1.0f));
        copy.setRotation(eulerToQuat(Vec3(angle(random), angle(random), angle(random))));
    }
    const auto [left, whole] = frames();
    keep(left, std::string("hidden_crowd_") + api());
    const RenderStats& stats = renderer_->stats();
    EXPECT_GT(stats.instancesHidden, 40);
    EXPECT_GT(stats.picturesHidden, 20);
    EXPECT_LT(stats.picturesHidden, stats.instancesHidden);  // meshes too
    EXPECT_EQ(stats.instancesDrawn + stats.instancesHidden, whole_->stats().instancesDrawn);
    EXPECT_EQ(differing(left, whole), 0);
}

// A small cube is moved about behind a nearer finned body, turned so that its fins and the corners of
// its bounds reach beyond its body on screen: the cube is left out only while nothing of it shows.
TEST_P(HiddenMeshes, AMeshPeekingOutFromBehindANearerOneIsDrawn) {
    GameObject& body = addMesh("test/body", {0, 0, 3}, Vec4(0.2f, 0.9f, 0.3f, 1.0f));
    body.setLocalScale(Vec3(1.5f));
    body.setRotation(eulerToQuat(Vec3(30.0f, 50.0f, 20.0f)));
    GameObject& behind = addMesh("mesh/cube", {0, 0, 14}, Vec4(1.0f, 0.2f, 0.2f, 1.0f));
    behind.setLocalScale(Vec3(0.6f));
    int hidden = 0, shown = 0;
    for (float y = -3.0f; y <= 3.0f; y += 0.5f)
        for (float x = -6.0f; x <= 6.0f; x += 0.5f) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            behind.setPosition({x, y, 14.0f});
            const auto [left, whole] = frames();
            ASSERT_EQ(differing(left, whole), 0);
            if (renderer_->stats().instancesHidden == 1) {
                ++hidden;
                continue;
            }
            ++shown;
        }
    EXPECT_GT(hidden, 10);
    EXPECT_GT(shown, 10);
}

INSTANTIATE_TEST_SUITE_P(Apis, HiddenMeshes, ::testing::Values(GlApi::desktop33, GlApi::es30),
                         [](const auto& info) { return info.param == GlApi::es30 ? "es30" : "desktop33"; });

}  // namespace
}  // namespace cw::test
