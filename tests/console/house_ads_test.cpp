// The house advertisements as a player sees them, in the console's screenshots (the window's own
// renderer): the banner at the top of the title at its size for the screen, the full-screen
// advertisement over everything, and its close button pressed by `ad close`, by a tap and by the
// back key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console_session.h"
#include "engine/render/screenshot.h"
#include "engine/widgets/screen_rect.h"
#include "engine/widgets/ui_system.h"
#include "game/menu.h"
#include "platform/ads_house.h"
#include "platform/browser.h"
#include "platform/settings.h"

namespace {

// The mean colour of the `size` x `size` block centred on (x, y), y from the top.
cw::Vec4 meanColour(const cw::ImageData& image, int x, int y, int size) {
    cw::Vec4 sum{0.0f};
    for (int dy = -size / 2; dy < size / 2; ++dy)
        for (int dx = -size / 2; dx < size / 2; ++dx) {
            const std::size_t i = (std::size_t(y + dy) * std::size_t(image.width) + std::size_t(x + dx)) * 4;
            sum += cw::Vec4(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]);
        }
    return sum / float(size * size);
}

float colourDistance(cw::Vec4 a, cw::Vec4 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class HouseAdsOnScreen : public ConsoleSession {
protected:
    cw::ImageData screenshot(const std::string& name) {
        const auto file = data_.path() / (name + ".png");
        run({"screenshot " + file.string()});
        return cw::readPng(file);
    }
    // Plays a free swim and leaves it: the back offers the full-screen advertisement a second later.
    void leaveAGame() { run({"click-child \"content panel\" 0", "wait 1", "key back", "wait 1.5"}); }
    std::string interstitial() { return session_.ads().interstitialState(); }
    // The centre of a widget on screen, in the console's pixels (origin bottom-left).
    cw::Vec2 centreOf(const std::string& name) {
        session_.ui().layout();
        return session_.engine().scene().inspectByName(name)->get<cw::ScreenRect>()->rect().center();
    }
    // The console's tap at a widget's centre.
    void tap(cw::Vec2 at) { run({"tap " + std::to_string(at.x) + " " + std::to_string(at.y)}); }
};

TEST_F(HouseAdsOnScreen, BannerAndFullScreenAdvertisementAreDrawnAndTheCloseButtonClosesIt) {
    run({"frames 2"});
    ASSERT_EQ(session_.ads().bannerState(), "none") << "it takes 2 s to load";
    const cw::ImageData before = screenshot("no_banner");
    run({"wait 3"});
    ASSERT_EQ(session_.ads().bannerState(), "shown");
    const cw::ImageData title = screenshot("banner");
    ASSERT_EQ(title.width, 1280);
    // The house banner picture (728 x 90) in the middle of the top strip, pixel for pixel.
    const cw::ImageData* banner = session_.engine().resources().findImage("ads/banner");
    ASSERT_NE(banner, nullptr);
    for (const auto& [x, y] : {std::pair{100, 40}, {364, 45}, {620, 45}})
        EXPECT_LT(colourDistance(meanColour(title, 276 + x, y, 8), meanColour(*banner, x, y, 8)), 12.0f) << x;
    // Its ends, beside the picture, are the banner's own colour; it is 90 pixels high, the title
    // below it is as it was.
    EXPECT_LT(colourDistance(meanColour(title, 220, 45, 8), {10, 59, 120, 255}), 4.0f);
    EXPECT_GT(colourDistance(meanColour(before, 220, 45, 8), {10, 59, 120, 255}), 20.0f);
    // The coin count in the top-left corner stays readable on the banner's strip.
    EXPECT_GT(colourDistance(meanColour(title, 75, 35, 10), {10, 59, 120, 255}), 20.0f);
    for (const int x : {40, 1240}) {
        EXPECT_LT(colourDistance(meanColour(title, x, 86, 4), {10, 59, 120, 255}), 4.0f) << x;
        EXPECT_LT(colourDistance(meanColour(title, x, 96, 4), meanColour(before, x, 96, 4)), 3.0f) << x;
    }
    // A press on the banner opens the store page, as an advertisement's does.
    tap(centreOf("houseBanner"));
    EXPECT_EQ(session_.recordingBrowser()->opened(), std::vector<std::string>{session_.settings().storeLink});

    // The first full-screen advertisement is asked for 20 s after start and takes 2 s to load.
    run({"wait 20"});
    leaveAGame();
    ASSERT_EQ(interstitial(), "showing");
    const cw::ImageData full = screenshot("interstitial");
    const cw::Vec4 backdrop{5, 31, 61, 255};
    for (const auto& [x, y] : {std::pair{60, 320}, {1220, 320}, {640, 620}, {100, 20}})
        EXPECT_LT(colourDistance(meanColour(full, x, y, 8), backdrop), 4.0f) << x << " " << y;
    // The promotional picture fills the middle; the close button sits in the top-right corner.
    const cw::ImageData* picture = session_.engine().resources().findImage("share");
    ASSERT_NE(picture, nullptr);
    // Fitted into the middle at 416 / 500 of its size, centred on (640, 304): two points of its sand.
    for (const auto& [x, y] : {std::pair{300, 470}, {700, 480}}) {
        const int onScreenX = 640 + int(float(x - 512) * 0.832f), onScreenY = 304 + int(float(y - 250) * 0.832f);
        EXPECT_LT(colourDistance(meanColour(full, onScreenX, onScreenY, 4), meanColour(*picture, x, y, 4)), 12.0f)
            << x << " " << y;
    }
    const cw::Vec2 close = centreOf("houseAdClose");
    EXPECT_GT(close.x, 1200.0f);
    EXPECT_GT(close.y, 560.0f);
    // A tap anywhere else on it reaches nothing under it (the eye button is there).
    tap(centreOf("viewButton"));
    EXPECT_EQ(interstitial(), "showing");
    EXPECT_EQ(session_.controller()->cameraView, 3);

    run({"ad close", "frames 1"});
    EXPECT_EQ(interstitial(), "none");
    EXPECT_GT(colourDistance(meanColour(screenshot("closed"), 60, 320, 8), backdrop), 20.0f) << "the title again";

    // Closed, the next one is asked for 20 s later; a tap on the close button closes that one.
    run({"wait 23"});
    leaveAGame();
    ASSERT_EQ(interstitial(), "showing");
    tap(close);
    EXPECT_EQ(interstitial(), "none");

    // And the back key closes the third, without reaching the menus under it.
    run({"wait 23"});
    leaveAGame();
    ASSERT_EQ(interstitial(), "showing");
    run({"key back", "frames 1"});
    EXPECT_EQ(interstitial(), "none");
}

// Its close button keeps to the top-right corner, whole, on every screen shape: a phone held upright
// gives the canvas a larger scale than its width has room for at a centre anchored near the edge.
TEST_F(HouseAdsOnScreen, TheCloseButtonIsWholeOnEveryScreenShape) {
    run({"wait 21"});
    leaveAGame();
    ASSERT_EQ(interstitial(), "showing");
    struct Shape {
        int width, height;
        float dpi;
    };
    for (const Shape shape : {Shape{1280, 640, 160}, {800, 600, 96}, {1920, 1080, 96}, {412, 915, 96},
                              {1071, 2379, 416}}) {
        session_.engine().screen() = cw::Screen{shape.width, shape.height, shape.dpi};
        session_.ui().layout();
        const cw::Rect close =
            session_.engine().scene().inspectByName("houseAdClose")->get<cw::ScreenRect>()->rect();
        const std::string where = std::to_string(shape.width) + " x " + std::to_string(shape.height);
        EXPECT_GE(close.min.x, 0.0f) << where;
        EXPECT_LE(close.max.x, float(shape.width)) << where;
        EXPECT_LE(close.max.y, float(shape.height)) << where;
        EXPECT_GT(close.min.x, 0.8f * float(shape.width)) << where << ": on the right";
        EXPECT_GT(close.min.y, 0.8f * float(shape.height)) << where << ": at the top";
    }
}

}  // namespace
