// Whole scenes of the real game against pictures kept in golden/, small (320 x 160) and compared with a
// generous tolerance, because Mesa's software rasteriser shifts pixels between versions. The session
// is fixed (seed 3, one device id, 40 dpi, a data folder per test and process), so the same build draws
// the same frames. After a deliberate change of the look, scripts/refresh-goldens writes the pictures
// anew (it runs this suite with CORALWICK_REFRESH_GOLDENS=1); look at them before committing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/screenshot.h"
#include "session_frames.h"

namespace desktop::test {
namespace {

// Measured on the reduced frames: the title without its main panel is off by 26 on the mean with 21 %
// of the pixels far off, another scene by 30 to 56 with 20 to 28 %, a black frame by 66 to 88; the
// whole frame moved one pixel and four shades brighter (more than Mesa's shifts) by 5 to 8.4 and
// under 0.4 %.
constexpr double greatestMeanDifference = 14.0;  // per channel, of 255
constexpr double greatestShareFarOff = 0.05;     // of the pixels
constexpr int farOff = 80;                       // a channel this far off counts the pixel as different

// The frame as kept: every 2 x 2 block averaged and each channel rounded to a step of `shade`, opaque.
// That keeps the pictures a few kilobytes and smooths the one-pixel shifts of the rasteriser.
constexpr int shade = 16;

cw::ImageData reduced(const cw::ImageData& frame) {
    cw::ImageData out;
    out.width = frame.width / 2;
    out.height = frame.height / 2;
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (std::size_t c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += frame.rgba[(std::size_t(2 * y + dy) * std::size_t(frame.width) +
                                           std::size_t(2 * x + dx)) * 4 + c];
                const int mean = (sum + 2) / 4;
                out.rgba[(std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 4 + c] =
                    c == 3 ? 255 : std::uint8_t(std::min(255, (mean + shade / 2) / shade * shade));
            }
    return out;
}

// The mean of the three colour channels over the whole frame, 0 to 255.
double meanBrightness(const cw::ImageData& frame) {
    double sum = 0.0;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4) sum += frame.rgba[i] + frame.rgba[i + 1] + frame.rgba[i + 2];
    return sum / (double(frame.width) * double(frame.height) * 3.0);
}

// The brightest channel inside `rect` (screen pixels, y from the bottom).
int brightestIn(const cw::ImageData& frame, const cw::Rect& rect) {
    int brightest = 0;
    for (int y = int(rect.min.y); y < int(rect.max.y); ++y)
        for (int x = int(rect.min.x); x < int(rect.max.x); ++x)
            for (std::size_t c = 0; c < 3; ++c)
                brightest = std::max<int>(brightest, frame.rgba[(std::size_t(frame.height - 1 - y) * std::size_t(frame.width) +
                                                                 std::size_t(x)) * 4 + c]);
    return brightest;
}

class GoldenScenes : public SessionFrames {
protected:
    // The desktop's 1280 x 640 at 160 dpi, drawn at a quarter of its size: a screen of the same inches,
    // so the widgets keep the desktop's layout (a 320 x 160 screen at 100 dpi would be a phone's).
    GoldenScenes() : SessionFrames(320, 160, 40.0f) {}

    void compareWithGolden(const std::string& name) {
        compareWithGolden(name, reduced(draw()));
    }
    void compareWithGolden(const std::string& name, const cw::ImageData& frame) {
        const auto golden = std::filesystem::path(CORALWICK_TEST_DIR) / "golden" / (name + ".png");
        if (std::getenv("CORALWICK_REFRESH_GOLDENS")) {
            std::filesystem::create_directories(golden.parent_path());
            ASSERT_TRUE(cw::writePng(frame, golden));
            return;
        }
        const cw::ImageData expected = cw::readPng(golden);
        ASSERT_FALSE(expected.rgba.empty()) << golden << " is missing: run scripts/refresh-goldens";
        ASSERT_EQ(expected.width, frame.width);
        ASSERT_EQ(expected.height, frame.height);
        double total = 0.0;
        int farOffPixels = 0;
        for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
            int worst = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                const int d = std::abs(int(frame.rgba[i + c]) - int(expected.rgba[i + c]));
                total += d;
                worst = std::max(worst, d);
            }
            if (worst > farOff) ++farOffPixels;
        }
        const double pixels = double(frame.width) * double(frame.height);
        const auto kept = std::filesystem::path(::testing::TempDir()) / "coralwick_golden_frames" / (name + ".png");
        std::filesystem::create_directories(kept.parent_path());
        cw::writePng(frame, kept);  // for a look when the comparison fails
        EXPECT_LT(total / (pixels * 3.0), greatestMeanDifference) << "drawn frame kept as " << kept;
        EXPECT_LT(farOffPixels / pixels, greatestShareFarOff) << "drawn frame kept as " << kept;
    }
};

TEST_F(GoldenScenes, TitleScreenWithTheLevelChooser) {
    start();
    session().runFor(1.0);
    compareWithGolden("title_screen");
}

TEST_F(GoldenScenes, FreeSwim) {
    start();
    chooseGame(0);
    session().runFor(2.0);
    compareWithGolden("free_swim");
}

TEST_F(GoldenScenes, ShopWithItsList) {
    start();
    session().runFor(0.5);
    ASSERT_TRUE(session().click("shopButton"));
    session().runFor(2.5);  // the list grows by one entry every 0.25 s
    compareWithGolden("shop");
}

TEST_F(GoldenScenes, PausedGameOverADimmedTank) {
    start();
    chooseGame(3, 1);
    session().runFor(3.5);  // the instruction has gone
    const cw::ImageData playing = draw();
    ASSERT_TRUE(session().click("pause"));
    session().frame();
    const cw::ImageData paused = draw();
    EXPECT_LT(meanBrightness(paused), 0.7 * meanBrightness(playing)) << "the tank is not dimmed";
    for (const char* bright : {"pause", "resumeKeys", "coins"}) {
        SCOPED_TRACE(bright);
        EXPECT_GT(brightestIn(paused, widgetRect(bright)), 150) << "a label dimmed with the tank";
    }
    compareWithGolden("paused", reduced(paused));
}

}  // namespace
}  // namespace desktop::test
