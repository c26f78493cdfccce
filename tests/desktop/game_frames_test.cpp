// What must be where on frames of the real game: the title screen's texts inside their widgets, the
// seven camera views, a hidden label, the pause label in the middle of a paused game.
#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include <filesystem>

#include "engine/core/clock.h"
#include "engine/render/screenshot.h"
#include "engine/widgets/text_label.h"
#include "game/menu.h"
#include "session_frames.h"

namespace desktop::test {
namespace {

using TitleScreen = SessionFrames;
using GameFrames = SessionFrames;

cw::TextLabel& labelOf(GameSession& session, const std::string& name) {
    cw::GameObject* object = session.engine().scene().findByName(name);
    if (!object || !object->get<cw::TextLabel>()) throw std::runtime_error("no label " + name);
    return *object->get<cw::TextLabel>();
}

cw::Rect grown(cw::Rect rect, float by) { return {rect.min - cw::Vec2(by), rect.max + cw::Vec2(by)}; }

// The frame with the label's text and the frame without it differ inside the label's rectangle only.
TEST_F(TitleScreen, IsNotBlankAndShowsTheTitleAndTheCoinsInsideTheirWidgets) {
    start();
    session().runFor(0.5);
    const cw::ImageData frame = draw();
    EXPECT_GT(distinctColours(frame), 500) << "a blank or flat title screen";
    for (const std::string name : {"helpInfo", "coins"}) {
        SCOPED_TRACE(name);
        cw::TextLabel& label = labelOf(session(), name);
        EXPECT_NE(label.text(), "");
        const cw::Rect rect = widgetRect(name);
        const std::string text = label.text();
        label.setText("");
        const cw::ImageData without = draw();
        label.setText(text);
        EXPECT_GT(differingPixels(frame, without, rect), int(rect.height()) * 2) << "no text where the widget is";
        EXPECT_EQ(differingPixelsOutside(frame, without, grown(rect, 2.0f)), 0) << "text outside its widget";
    }
    EXPECT_EQ(labelOf(session(), "helpInfo").text(), "Coralwick");
}

TEST_F(TitleScreen, TheHiddenPauseLabelLeavesNoPixelsUntilItIsShown) {
    start();
    session().runFor(0.5);
    cw::GameObject& pause = *session().engine().scene().findByName("pause");
    cw::TextLabel& label = *pause.get<cw::TextLabel>();
    ASSERT_FALSE(label.enabled()) << "the pause label shows before a game";
    const cw::ImageData hidden = draw();
    pause.setActive(false);
    const cw::ImageData absent = draw();
    pause.setActive(true);
    const cw::Rect everything{{0.0f, 0.0f}, {float(width_), float(height_)}};
    EXPECT_EQ(differingPixels(hidden, absent, everything, 0), 0);

    label.setEnabled(true);  // the same label shown does leave pixels, in its corner
    const cw::ImageData shown = draw();
    EXPECT_GT(differingPixels(shown, hidden, widgetRect("pause")), 20);
}

TEST_F(GameFrames, PausingMovesThePauseLabelToTheMiddleAndResumingBackToTheCorner) {
    start();
    chooseGame(0);
    const cw::Rect corner = widgetRect("pause");
    ASSERT_TRUE(session().click("pause"));
    session().frame();
    ASSERT_EQ(session().engine().clock().timeScale(), 0.0f);
    const cw::Rect middle = widgetRect("pause");
    EXPECT_NEAR(middle.center().y, float(height_) * 0.5f, 1.0f);
    EXPECT_NEAR(middle.min.x, float(width_) * 0.2f, 1.0f);
    EXPECT_NEAR(middle.max.x, float(width_) * 0.8f, 1.0f);

    cw::TextLabel& label = labelOf(session(), "pause");
    const cw::ImageData paused = draw();
    label.setText("");
    const cw::ImageData without = draw();
    label.setText("pause");
    EXPECT_GT(differingPixels(paused, without, middle), 20) << "no pause label in the middle";
    EXPECT_EQ(differingPixels(paused, without, corner), 0) << "a pause label left in the corner";

    ASSERT_TRUE(session().click("pause"));
    session().frame();
    EXPECT_EQ(widgetRect("pause").center(), corner.center());
}

// The camera placement runs every frame even while the game stands still, so with the time scale at 0
// only the view changes between the frames.
TEST_F(GameFrames, EachOfTheSevenCameraViewsGivesADifferentFrame) {
    start();
    chooseGame(0);
    session().engine().clock().setTimeScale(0.0f);
    std::vector<cw::ImageData> frames;
    for (int view = 0; view < 7; ++view) {
        controller().cameraView = view;
        session().frame();
        frames.push_back(draw());
    }
    const cw::Rect everything{{0.0f, 0.0f}, {float(width_), float(height_)}};
    const int enough = width_ * height_ / 20;
    for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b)
            EXPECT_GT(differingPixels(frames[std::size_t(a)], frames[std::size_t(b)], everything), enough)
                << "views " << a << " and " << b;
}

// The mean colour of the pixels that `with` and `without` differ in (a thing drawn in one of them only),
// and how many there are.
struct Patch {
    cw::Vec3 colour{0.0f};
    int pixels = 0;
};
Patch patchOf(const cw::ImageData& with, const cw::ImageData& without) {
    Patch patch;
    for (std::size_t i = 0; i < with.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(with.rgba[i + c]) - int(without.rgba[i + c])));
        if (worst <= 8) continue;
        patch.colour += cw::Vec3(with.rgba[i], with.rgba[i + 1], with.rgba[i + 2]);
        ++patch.pixels;
    }
    if (patch.pixels > 0) patch.colour /= float(patch.pixels);
    return patch;
}

// Multisampling changes the pixels that geometry edges cross and no others (a pixel is shaded once,
// its samples are covered or not). Of the pixels where `frame` and `other` differ by more than 24, the
// share whose colour in `frame` lies between those of its neighbours, an eighth of the step away from both, across the edge (left and
// right, or above and below, whichever differ most): a sharp edge jumps from one side's colour to the
// other's, a smoothed one passes through colours between them.
double inBetweenShareOfEdges(const cw::ImageData& frame, const cw::ImageData& other) {
    const auto at = [](const cw::ImageData& image, int x, int y, std::size_t c) {
        return int(image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + c]);
    };
    int edges = 0, between = 0;
    for (int y = 1; y + 1 < frame.height; ++y)
        for (int x = 1; x + 1 < frame.width; ++x) {
            int change = 0;
            for (std::size_t c = 0; c < 3; ++c) change = std::max(change, std::abs(at(frame, x, y, c) - at(other, x, y, c)));
            if (change <= 24) continue;
            ++edges;
            int jump = 0, low = 0, middle = 0;
            for (const auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}})
                for (std::size_t c = 0; c < 3; ++c) {
                    const int a = at(frame, x - dx, y - dy, c), b = at(frame, x + dx, y + dy, c);
                    if (std::abs(a - b) <= jump) continue;
                    jump = std::abs(a - b);
                    low = std::min(a, b);
                    middle = at(frame, x, y, c);
                }
            if (middle > low + jump / 8 && middle < low + jump - jump / 8) ++between;
        }
    return edges > 0 ? double(between) / double(edges) : 0.0;
}

TEST_F(TitleScreen, EdgesAreSmoothedUnlessSwitchedOff) {
    start();
    session().runFor(1.0);
    const cw::ImageData smooth = draw(cw::smoothEdgeSamples);
    const cw::ImageData sharp = draw(0);
    cw::writePng(smooth, std::filesystem::path(::testing::TempDir()) / "coralwick_edges_smooth.png");
    cw::writePng(sharp, std::filesystem::path(::testing::TempDir()) / "coralwick_edges_sharp.png");
    EXPECT_EQ(window_->multisamples(), 0);
    const cw::Rect everything{{0.0f, 0.0f}, {float(width_), float(height_)}};
    EXPECT_GT(differingPixels(smooth, sharp, everything, 24), width_ / 2) << "no edge was smoothed";
    const double smoothShare = inBetweenShareOfEdges(smooth, sharp), sharpShare = inBetweenShareOfEdges(sharp, smooth);
    EXPECT_GT(smoothShare, 0.5) << "sharp " << sharpShare;
    EXPECT_GT(smoothShare, 2.0 * sharpShare);
}

// A splat on the front glass seen from outside (view 4, in front of the tank) and from the swimmer's
// side (view 1, behind the swimmer): both times it is dirt, brown and about as bright.
TEST_F(GameFrames, DirtOnTheGlassLooksLikeDirtFromBothSides) {
    start();
    chooseGame(2, 1);
    session().runFor(3.0);  // the instruction has gone
    cw::ObjectRef splat = session().engine().scene().findAllByTag("splat").front();
    const cw::Vec3 dirt = splat->position();
    cw::GameObject& swimmer = controller().object();
    // The swimmer faces along the glass (+x), short of the splat and clear of it.
    auto seen = [&](int view, float behind) {
        swimmer.setPosition({dirt.x - behind, dirt.y, 18.0f});
        controller().cameraView = view;
        session().frame();
        const cw::ImageData with = draw();
        splat->setActive(false);
        const cw::ImageData without = draw();
        splat->setActive(true);
        const auto kept = std::filesystem::path(::testing::TempDir()) / ("coralwick_dirt_view" + std::to_string(view) + ".png");
        cw::writePng(with, kept);
        return patchOf(with, without);
    };
    const Patch outside = seen(4, 5.0f);
    const Patch inside = seen(1, 12.0f);
    ASSERT_TRUE(splat) << "the swimmer wiped it";
    const int enough = width_ * height_ / 400;
    ASSERT_GT(outside.pixels, enough);
    ASSERT_GT(inside.pixels, enough);
    auto brightness = [](cw::Vec3 c) { return (c.r + c.g + c.b) / 3.0f; };
    EXPECT_GT(brightness(inside.colour), 0.8f * brightness(outside.colour))
        << "inside " << glm::to_string(inside.colour) << ", outside " << glm::to_string(outside.colour);
    // Brown: red well above blue, as much as from outside.
    EXPECT_GT(inside.colour.r - inside.colour.b, 0.6f * (outside.colour.r - outside.colour.b))
        << "inside " << glm::to_string(inside.colour) << ", outside " << glm::to_string(outside.colour);
}

}  // namespace
}  // namespace desktop::test
