/*
 * Drives a game session and turns its frames into images that tests can measure. A test calls
 * start first, since draw, widgetRect and chooseGame all use the session it opens. The window and
 * renderer are made on the first draw and kept for later ones, and TearDown releases them before
 * the session. The free functions compare or summarise the images draw returns.
 */
#include "session_frames.h"

#include <cstdlib>
#include <set>

#include "app/console_press.h"
#include "engine/widgets/ui_system.h"
#include "engine/widgets/widget_layout.h"
#include "game/menu.h"
#include "tests/support/mesa_leak_check.h"

namespace desktop::test {

namespace {

// Alpha is ignored, and a channel must differ by more than the threshold: at 8, values 100 and 108
// match while 100 and 109 differ. In a frame 320 high, y = 0 reads row 319.
bool differs(const cw::ImageData& a, const cw::ImageData& b, int x, int y, int threshold) {
    // Screen pixels count y from the bottom; ImageData rows run from the top.
    const std::size_t at = (std::size_t(a.height - 1 - y) * std::size_t(a.width) + std::size_t(x)) * 4;
    for (std::size_t c = 0; c < 3; ++c)
        if (std::abs(int(a.rgba[at + c]) - int(b.rgba[at + c])) > threshold) return true;
    return false;
}

int countDiffering(const cw::ImageData& a, const cw::ImageData& b, const cw::Rect& rect, int threshold,
                   bool inside) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (rect.contains(cw::Vec2(float(x) + 0.5f, float(y) + 0.5f)) == inside &&
                differs(a, b, x, y, threshold))
                ++count;
    return count;
}

}  // namespace

int differingPixels(const cw::ImageData& a, const cw::ImageData& b, const cw::Rect& rect, int threshold) {
    return countDiffering(a, b, rect, threshold, true);
}

int differingPixelsOutside(const cw::ImageData& a, const cw::ImageData& b, const cw::Rect& rect, int threshold) {
    return countDiffering(a, b, rect, threshold, false);
}

int distinctColours(const cw::ImageData& frame) {
    std::set<std::uint32_t> colours;
    // Adding to i rather than subtracting from the unsigned size keeps an empty frame from
    // wrapping round.
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
        colours.insert(std::uint32_t(frame.rgba[i]) << 16 | std::uint32_t(frame.rgba[i + 1]) << 8 | frame.rgba[i + 2]);
    return int(colours.size());
}

void SessionFrames::TearDown() {
    renderer_.reset();  // while its context is still there
    window_.reset();
    SessionTest::TearDown();
}

void SessionFrames::start(bool window) {
    SessionOptions options = sessionOptions(3, "device-under-test");
    options.dpi = dpi_;
    options.headless = !window;
    openSession(options);
    // Set before the first frame, so that frame already runs at the test's screen size.
    session_->engine().screen() = cw::Screen{width_, height_, dpi_};
    session_->frame();
}

cw::ImageData SessionFrames::draw(int multisamples) {
    // The sample count is fixed when the window is made, so a different one needs a new window,
    // and the renderer goes first because it uses that window's context.
    if (!window_ || multisamples != multisamples_) {
        renderer_.reset();
        window_.reset();
        window_ = std::make_unique<cw::SdlWindow>(
            cw::offscreenWindowOptions(width_, height_, cw::GlApi::desktop33, multisamples));
        multisamples_ = multisamples;
        renderer_ = std::make_unique<cw::Renderer>(session_->engine().resources());
    }
    session_->ui().layout();
    renderer_->draw(session_->engine().scene(), session_->engine().screen());
    return renderer_->readFrame();
}

cw::Rect SessionFrames::widgetRect(const std::string& name) {
    for (const cw::WidgetEntry& entry : cw::widgetsInDrawOrder(session_->engine().scene(), session_->engine().screen()))
        if (entry.object->name() == name) return entry.placement.rect;
    // A non-fatal failure: the test goes on with an empty rectangle.
    ADD_FAILURE() << "no laid-out widget named " << name;
    return {};
}

void SessionFrames::chooseGame(int game, int level) {
    const std::string error = pressChild(*session_, "content panel", std::size_t(game));
    ASSERT_EQ(error, "");
    session_->frame();
    if (level > 0) {
        ASSERT_TRUE(session_->click("pickLevel" + std::to_string(level)));
    }
    session_->runFor(0.5);
    ASSERT_EQ(menu::gameState, menu::playing);
}

}  // namespace desktop::test
