// Pictures of meshes: a crowd of small copies of a mesh made in numbers (one with a stand-in) is drawn
// as pictures, a few copies or a near one as meshes, and a mesh replaced in the resources gets new
// pictures, on desktop OpenGL and on OpenGL ES (the phone's and the browser's). How closely a picture
// looks like its mesh is checked on the game's fish (test_art).
#include <gtest/gtest.h>

#include "engine/render/mesh_detail.h"
#include "engine/render/mesh_pictures.h"
#include "render_fixture.h"

namespace cw::test {
namespace {

class Pictures : public RenderTest, public ::testing::WithParamInterface<GlApi> {
protected:
    Pictures() : RenderTest(GetParam()) {}
    void SetUp() override {
        try {
            RenderTest::SetUp();
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no context of that kind offscreen: " << e.what();
        }
        setFish(colouredBox(1.0f, {1.0f, 0.1f, 0.1f, 1.0f}));
        addCamera({0, 0, -5});
    }
    static MeshData colouredBox(float size, Vec4 colour) {
        MeshData box = boxMesh(Vec3(size));
        for (Vertex& v : box.vertices) v.color = colour;
        return box;
    }
    void setFish(MeshData mesh) {
        engine_.resources().addMesh(standInPath("test/fish", standIns[0]), mesh);
        engine_.resources().addMesh("test/fish", std::move(mesh));
    }
    // A copy far enough away to be a few pixels on screen.
    GameObject& farCopy(float x) { return addMesh("test/fish", {x, 0, 30}); }
    const RenderStats& frames(int count) {
        for (int i = 0; i < count; ++i) drawFrame();
        return renderer_->stats();
    }
};

TEST_P(Pictures, ACrowdOfSmallCopiesIsDrawnAsPicturesAndAFewCopiesOrANearOneAsMeshes) {
    for (int i = 1; i < MeshPictures::copiesForPictures; ++i) farCopy(float(i * 4));
    EXPECT_EQ(frames(5).picturesDrawn, 0);

    farCopy(0.0f);  // a crowd: its pictures are made and drawn in the same frame
    const RenderStats& crowd = frames(1);
    EXPECT_EQ(crowd.picturesDrawn, MeshPictures::copiesForPictures);
    EXPECT_EQ(crowd.instancesDrawn, MeshPictures::copiesForPictures);
    EXPECT_EQ(crowd.trianglesDrawn, 2 * MeshPictures::copiesForPictures);  // a square each

    addMesh("test/fish", {0, 0, -3});  // big on screen
    GameObject& textured = farCopy(-4.0f);
    engine_.resources().addImage("test/white", solidImage(2, 2, Vec4(1.0f)));
    textured.get<MeshView>()->texture = "test/white";
    GameObject& glassy = farCopy(-8.0f);
    glassy.get<MeshView>()->transparent = true;
    const RenderStats& mixed = frames(1);
    EXPECT_EQ(mixed.picturesDrawn, MeshPictures::copiesForPictures);
    EXPECT_EQ(mixed.instancesDrawn, MeshPictures::copiesForPictures + 3);
}

TEST_P(Pictures, PicturesShowTheMeshWhereItIsAndAReplacedMeshGetsNewOnes) {
    for (int i = 0; i < MeshPictures::copiesForPictures; ++i) farCopy(float(i * 3 - 4));
    ImageData red = drawFrame();
    ASSERT_EQ(renderer_->stats().picturesDrawn, MeshPictures::copiesForPictures);
    keep(red, std::string("pictures_red_") + (GetParam() == GlApi::es30 ? "es" : "gl"));
    // Each copy covers a few pixels round its place on screen, in the middle row.
    int covered = 0;
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < frameWidth; ++x) {
            const Rgba p = screenPixel(red, x, y);
            if (isBackground(p)) continue;
            ++covered;
            EXPECT_GT(p.r, p.g + 20) << x << ", " << y;
            EXPECT_NEAR(y, frameHeight / 2, 6);
        }
    EXPECT_GT(covered, 4 * 4);

    setFish(colouredBox(1.5f, {0.1f, 1.0f, 0.1f, 1.0f}));
    ImageData replaced = drawFrame();
    keep(replaced, std::string("pictures_green_") + (GetParam() == GlApi::es30 ? "es" : "gl"));
    EXPECT_EQ(renderer_->stats().picturesDrawn, MeshPictures::copiesForPictures);
    int greener = 0;
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < frameWidth; ++x) {
            const Rgba p = screenPixel(replaced, x, y);
            if (!isBackground(p) && p.g > p.r + 20) ++greener;
        }
    EXPECT_GT(greener, covered);  // larger and green
}

INSTANTIATE_TEST_SUITE_P(Apis, Pictures, ::testing::Values(GlApi::desktop33, GlApi::es30),
                         [](const auto& info) { return info.param == GlApi::es30 ? "es30" : "desktop33"; });

}  // namespace
}  // namespace cw::test
