// Pictures of meshes: a crowd of small copies of a mesh made in numbers (one with a stand-in) is drawn
// as pictures, a few copies or a near one as meshes, and a mesh replaced in the resources gets new
// pictures, on desktop OpenGL and on OpenGL ES (the phone's and the browser's). How closely a picture
// looks like its mesh is checked on the game's fish (test_art).
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/gpu_cache.h"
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

    addMesh("test/fish", {0, 1.2f, -3});  // big on screen, above the crowd, hiding none of it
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

// A picture is drawn on the part of its square that the mesh covers from that side: a long mesh's
// pictures reach as far as the mesh does, side on and turned, near and far (the smaller levels).
TEST_P(Pictures, PicturesOfALongMeshReachAsFarAsTheMesh) {
    setFish(colouredBox(1.0f, {1.0f, 0.1f, 0.1f, 1.0f}));
    engine_.resources().addMesh("test/long", boxMesh({3.0f, 0.6f, 0.6f}));
    engine_.resources().addMesh(standInPath("test/long", standIns[0]), boxMesh({3.0f, 0.6f, 0.6f}));
    engine_.resources().addImage("test/white", solidImage(2, 2, Vec4(1.0f)));
    // Each turned so that the camera sees it along a view of the grid (side on, from 60 and 30 degrees
    // round), where a picture shows what the mesh shows.
    const struct {
        Vec3 position;
        float view;  // degrees
    } copies[] = {{{-6.5f, 0.0f, 12.0f}, 0.0f}, {{-2.5f, 0.0f, 20.0f}, 60.0f}, {{4.0f, 0.0f, 30.0f}, 0.0f},
                  {{17.0f, 0.0f, 45.0f}, 30.0f}};
    std::vector<GameObject*> objects;
    for (const auto& copy : copies) {
        const float view = glm::radians(copy.view);
        const Vec3 seen(std::sin(view), 0.0f, std::cos(view));  // toward the camera, the mesh's axes
        const Vec3 toCamera = glm::normalize(Vec3(0, 0, -5) - copy.position);
        objects.push_back(&addMesh("test/long", copy.position));
        objects.back()->setRotation(
            glm::angleAxis(std::atan2(glm::cross(seen, toCamera).y, glm::dot(seen, toCamera)), worldUp));
    }
    drawFrame();  // makes the pictures
    const ImageData pictured = drawFrame();
    ASSERT_EQ(renderer_->stats().picturesDrawn, int(std::size(copies)));
    for (GameObject* object : objects) object->get<MeshView>()->texture = "test/white";  // drawn as meshes
    const ImageData meshes = drawFrame();
    ASSERT_EQ(renderer_->stats().picturesDrawn, 0);
    keep(pictured, std::string("pictures_long_") + (GetParam() == GlApi::es30 ? "es" : "gl"));

    // Each copy is a run of covered columns of its own; its box on screen is the same either way.
    const auto covered = [](const ImageData& frame, int x, int y) { return !isBackground(screenPixel(frame, x, y)); };
    const auto box = [&](const ImageData& frame, int x0, int x1) {
        std::array<int, 4> b{frameWidth, -1, frameHeight, -1};
        for (int y = 0; y < frameHeight; ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, frameWidth - 1); ++x)
                if (covered(frame, x, y)) b = {std::min(b[0], x), std::max(b[1], x), std::min(b[2], y), std::max(b[3], y)};
        return b;
    };
    int runs = 0;
    for (int x = 0; x < frameWidth;) {
        const auto column = [&](int at) { return box(meshes, at, at)[1] >= 0; };
        if (!column(x)) {
            ++x;
            continue;
        }
        int end = x;
        while (end + 1 < frameWidth && column(end + 1)) ++end;
        const auto mesh = box(meshes, x, end), picture = box(pictured, x - 3, end + 3);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(picture[i], mesh[i], 1) << "copy " << runs << ", side " << i;
        ++runs;
        x = end + 1;
    }
    EXPECT_EQ(runs, int(std::size(copies)));
}

// A crowd drawn in batches of copies (what an OpenGL ES context does by default) gives the frame that
// instances give: a crowd of a mesh without pictures in more than one batch, a far school as pictures,
// a copy with a texture and a transparent one as instances, with every colour in its place.
TEST_P(Pictures, BatchesOfCopiesDrawTheFrameThatInstancesDraw) {
    const int meshes = copiesPerBatch(boxMesh().vertices.size()) + 7;  // a full batch and some
    for (int i = 0; i < meshes; ++i) {
        GameObject& copy = addMesh("mesh/cube", {float(i % 24) * 1.2f - 14.0f, float(i / 24) * 0.9f + 0.5f, 14.0f},
                                   Vec4(0.2f + 0.03f * float(i % 25), 1.0f - 0.02f * float(i % 40), 0.5f, 1.0f));
        copy.setRotation(eulerToQuat(Vec3(float(i * 7), float(i * 13), 0.0f)));
    }
    for (int i = 0; i < 40; ++i) farCopy(0.0f).setPosition({float(i % 10) * 2.0f - 9.0f, -1.5f - float(i / 10), 40.0f});
    engine_.resources().addImage("test/white", solidImage(2, 2, Vec4(1.0f)));
    addMesh("test/fish", {3, 0, 8}).get<MeshView>()->texture = "test/white";
    addMesh("test/fish", {-3, 0, 8}).get<MeshView>()->transparent = true;

    ImageData frames[2];
    RenderStats stats[2];
    for (int copies = 0; copies < 2; ++copies) {
        renderer_ = std::make_unique<Renderer>(engine_.resources(), RenderOptions{copies == 1});
        drawFrame();  // makes the pictures
        frames[copies] = drawFrame();
        stats[copies] = renderer_->stats();
    }
    keep(frames[1], std::string("copies_") + (GetParam() == GlApi::es30 ? "es" : "gl"));
    EXPECT_GT(stats[1].picturesDrawn, 30);
    EXPECT_EQ(stats[1].picturesDrawn, stats[0].picturesDrawn);
    EXPECT_EQ(stats[1].instancesDrawn, stats[0].instancesDrawn);
    EXPECT_EQ(stats[1].trianglesDrawn, stats[0].trianglesDrawn);
    int differing = 0;
    for (std::size_t i = 0; i < frames[0].rgba.size(); ++i)
        if (std::abs(int(frames[0].rgba[i]) - int(frames[1].rgba[i])) > 2) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(changedPixels(frames[1], 0, 0, frameWidth, frameHeight), frameWidth * frameHeight / 3);
}

INSTANTIATE_TEST_SUITE_P(Apis, Pictures, ::testing::Values(GlApi::desktop33, GlApi::es30),
                         [](const auto& info) { return info.param == GlApi::es30 ? "es30" : "desktop33"; });

}  // namespace
}  // namespace cw::test
