// Frames leaving the renderer: screenshots on disk, and the OpenGL ES 3.0 variant of the shaders.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/screenshot.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/screen_rect.h"
#include "engine/widgets/text_label.h"
#include "render_fixture.h"
#include "tests/support/temp_folder.h"

namespace cw::test {
namespace {

using FrameOutput = RenderTest;

// The frame goes through writePng and readPng and must come back with the same size and bytes; PNG
// is lossless, so exact equality of all four channels is the right demand.
TEST_F(FrameOutput, ScreenshotRoundTripKeepsSizeAndPixels) {
    addCamera({0, 0, -5});
    addMesh("mesh/cube", {0, 0, 0}, {1, 0.5f, 0.2f, 1});
    ImageData frame = drawFrame();
    ASSERT_EQ(frame.width, frameWidth);
    ASSERT_EQ(frame.height, frameHeight);
    const TempFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    const auto file = folder / "shot.png";
    ASSERT_TRUE(writePng(frame, file));
    ImageData decoded = readPng(file);
    EXPECT_EQ(decoded.width, frameWidth);
    EXPECT_EQ(decoded.height, frameHeight);
    EXPECT_EQ(decoded.rgba, frame.rgba);
    // writePng reports failure by returning false: it does not create a folder that is not there,
    // and it refuses a picture without pixels.
    EXPECT_FALSE(writePng(frame, folder / "missing_folder" / "shot.png"));
    EXPECT_FALSE(writePng(ImageData{}, folder / "empty.png"));
}

class EsFrame : public RenderTest {
protected:
    EsFrame() : RenderTest(GlApi::es30) {}
    // WindowError alone becomes a skip; another exception still fails the test. GTEST_SKIP in
    // SetUp also keeps the test body from running, which matters because renderer_ is still null
    // at that point.
    void SetUp() override {
        try {
            RenderTest::SetUp();
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no OpenGL ES 3.0 context offscreen: " << e.what();
        }
    }
};

TEST_F(EsFrame, EsShadersCompileAndDrawTheSameScene) {
    ASSERT_TRUE(renderer_->es());
    addCamera({0, 0, -5});
    addMesh("mesh/cube", {0, 0, 0}, {1, 0.2f, 0.2f, 1});
    GameObject& canvas = engine_.scene().createObject("Canvas");
    canvas.add<Canvas>().setReferenceResolution({float(frameWidth), float(frameHeight)});
    GameObject& text = engine_.scene().createObject("label", &canvas);
    // Anchors up to 0.3 give the label 0.3 * 320 = 96 by 0.3 * 160 = 48 pixels in the lower left
    // corner, the area counted for changed pixels below.
    text.add<ScreenRect>().setAnchors({0, 0}, {0.3f, 0.3f});
    text.add<TextLabel>().setText("ES");
    ImageData frame = drawFrame();
    keep(frame, "es");
    EXPECT_FALSE(isBackground(screenPixel(frame, frameWidth / 2, frameHeight / 2)));
    EXPECT_TRUE(isBackground(screenPixel(frame, frameWidth - 3, frameHeight - 3)));
    EXPECT_GT(changedPixels(frame, 0, 0, 96, 48), 20);
}

}  // namespace
}  // namespace cw::test
