/*
 * Checks where the layout pass puts widgets on the screen: anchored rectangles on screens of
 * several sizes and densities, stacked lists, and a list scrolled inside a viewport. The tests
 * build a small tree under the fixture's canvas, run a layout pass or a whole frame, and only then
 * read the rectangles, which are in screen pixels with y growing upwards. Lists therefore fill
 * from the top down, towards smaller y.
 */
#include <gtest/gtest.h>

#include "engine/widgets/layout.h"
#include "engine/widgets/widget_layout.h"
#include "widget_fixture.h"

namespace cw::test {
namespace {

struct AnchorCase {
    const char* what;
    Screen screen;
    Vec2 reference;
    // 0 scales offsets by the width ratio and 1 by the height ratio. The blend between them is
    // multiplicative, so ratios of 2 and 1 at 0.5 give 1.414, not 1.5.
    float match;
    // Anchors are fractions of the canvas and follow the screen's size directly; offsets are in
    // reference units and are multiplied by the canvas scale before they are added.
    Vec2 bottomLeftAnchor, topRightAnchor, bottomLeftOffset, topRightOffset;
    Rect expected;
};

// WidgetTest already derives from testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class AnchorPlacement : public WidgetTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorPlacement, GivesScreenRect) {
    const AnchorCase& c = GetParam();
    engine.screen() = c.screen;
    auto& canvas = *canvasObject->get<Canvas>();
    canvas.setReferenceResolution(c.reference);
    canvas.setMatch(c.match);
    GameObject& label = engine.scene().createObject("pause", canvasObject);
    auto& screenRect = label.add<ScreenRect>();
    screenRect.setAnchors(c.bottomLeftAnchor, c.topRightAnchor);
    screenRect.setOffsets(c.bottomLeftOffset, c.topRightOffset);

    ui.layout();

    EXPECT_NEAR(screenRect.rect().min.x, c.expected.min.x, 1e-3f);
    EXPECT_NEAR(screenRect.rect().min.y, c.expected.min.y, 1e-3f);
    EXPECT_NEAR(screenRect.rect().max.x, c.expected.max.x, 1e-3f);
    EXPECT_NEAR(screenRect.rect().max.y, c.expected.max.y, 1e-3f);
}

// With zero offsets only the anchors count: 0.2 * 1280 = 256 and 0.6 * 640 = 384, whatever the
// match. Cases are named by index because gtest allows no spaces in a parameter name.
INSTANTIATE_TEST_SUITE_P(
    Screens, AnchorPlacement,
    ::testing::Values(
        AnchorCase{"pause label in the middle", {1280, 640}, {800, 600}, 0.0f, {0.2f, 0.4f}, {0.8f, 0.6f}, {}, {},
                   {{256, 256}, {1024, 384}}},
        AnchorCase{"pause label in the corner", {1280, 640}, {800, 600}, 0.0f, {0.71f, 0.9f}, {0.99f, 0.99f}, {}, {},
                   {{908.8f, 576}, {1267.2f, 633.6f}}},
        AnchorCase{"corner on a tall phone", {720, 1600}, {800, 600}, 1.0f, {0.71f, 0.9f}, {0.99f, 0.99f}, {}, {},
                   {{511.2f, 1440}, {712.8f, 1584}}},
        // Offsets scale with the canvas: by width 1600/800 = 2, by height 600/600 = 1, blended sqrt(2).
        AnchorCase{"offsets, match width", {1600, 600}, {800, 600}, 0.0f, {0, 0}, {0, 0}, {10, 20}, {110, 70},
                   {{20, 40}, {220, 140}}},
        AnchorCase{"offsets, match height", {1600, 600}, {800, 600}, 1.0f, {0, 0}, {0, 0}, {10, 20}, {110, 70},
                   {{10, 20}, {110, 70}}},
        AnchorCase{"offsets, half and half", {1600, 600}, {800, 600}, 0.5f, {1, 1}, {1, 1}, {-100, -100}, {0, 0},
                   {{1600 - 141.421f, 600 - 141.421f}, {1600, 600}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A compact placement as the scene files write it: only a phone's screen held turned (under 480 dp
// high) takes it, and what it leaves out is the regular placement's, whatever the order of the keys.
TEST_F(WidgetTest, CompactPlacementIsTakenOnAPhonesScreenOnlyAndFallsBackFieldByField) {
    auto& canvas = *canvasObject->get<Canvas>();
    canvas.setReferenceResolution({1280, 640});
    canvas.setMatch(0.5f);
    GameObject& coins = engine.scene().createObject("coins", canvasObject);
    auto& rect = coins.add<ScreenRect>();
    // The compact part gives only a top right anchor, so the bottom left anchor and the -10 offset
    // must come from the regular part.
    ScreenRect::fields().load(rect, Json::parse(R"({"bottomLeftAnchor": [0.1, 0.5], "topRightAnchor": [0.3, 0.9],
        "topRightOffset": [-10, 0], "compact": {"topRightAnchor": [0.2, 0.6]}})"));
    struct Case {
        const char* what;
        Screen screen;
        Vec2 min, max;
    };
    // Height in dp is pixels * 160 / density: 640 * 160 / 96 = 1067, 1080 * 160 / 480 = 360. A
    // density of 0 keeps the regular placement. At 2400 x 1080 the scale is sqrt(1.875 * 1.6875) =
    // 1.779, which turns the -10 offset into -17.79; the compact right edge is then 0.2 * 2400 -
    // 17.79 and its top 0.6 * 1080 = 648.
    for (const Case& c : {Case{"a desktop, 1067 dp high", {1280, 640, 96}, {128, 320}, {374, 576}},
                          Case{"no density told", {2400, 1080, 0}, {240, 540}, {720 - 17.79f, 972}},
                          Case{"a phone turned, 360 dp high", {2400, 1080, 480}, {240, 540}, {480 - 17.79f, 648}}}) {
        SCOPED_TRACE(c.what);
        engine.screen() = c.screen;
        // One rectangle goes through all three screens, so the placement has to be chosen anew at
        // each layout, not once at loading.
        ui.layout();
        EXPECT_NEAR(rect.rect().min.x, c.min.x, 0.01f);
        EXPECT_NEAR(rect.rect().min.y, c.min.y, 0.01f);
        EXPECT_NEAR(rect.rect().max.x, c.max.x, 0.01f);
        EXPECT_NEAR(rect.rect().max.y, c.max.y, 0.01f);
    }
}

TEST_F(WidgetTest, VerticalListStacksActiveChildrenAtTheirMinHeights) {
    GameObject& panel = widget("content panel", {100, 100}, {300, 500});
    auto& list = panel.add<VerticalList>();
    list.setSpacing(5);
    list.setPadding({10, 20, 30, 0});  // left, right, top, bottom
    auto entry = [&](const std::string& name, float height) -> GameObject& {
        GameObject& o = widget(name, {0, 0}, {1, 1}, &panel);
        o.add<EntryHeight>().setMinimum(height);
        return o;
    };
    GameObject& a = entry("a", 40);
    entry("hidden", 50).setActive(false);
    GameObject& b = entry("b", 60);
    // Has no EntryHeight, so the list gives it height 0 in place of its own 7 pixels, yet the
    // spacing before it still counts.
    GameObject& noElement = widget("c", {0, 0}, {7, 7}, &panel);

    ui.layout();

    auto rect = [](GameObject& o) { return o.get<ScreenRect>()->rect(); };
    // The panel's top is 500, less 30 of padding gives 470; the entry's 40 brings its bottom to
    // 430. Across, the panel's 100 to 300 shrinks by 10 and 20.
    EXPECT_EQ(rect(a).max.y, 470.0f);
    EXPECT_EQ(rect(a).min.y, 430.0f);
    EXPECT_EQ(rect(a).min.x, 110.0f);
    EXPECT_EQ(rect(a).max.x, 280.0f);
    EXPECT_EQ(rect(b).max.y, 425.0f);  // the inactive entry takes no room
    EXPECT_EQ(rect(b).min.y, 365.0f);
    EXPECT_EQ(rect(noElement).height(), 0.0f);
    EXPECT_EQ(rect(noElement).max.y, 360.0f);
    EXPECT_FLOAT_EQ(list.contentHeight(), 30 + 40 + 5 + 60 + 5 + 0);
}

TEST_F(WidgetTest, ListEntryIsTheLargerOfItsMinimumAndPreferredHeight) {
    GameObject& panel = widget("content panel", {0, 0}, {200, 400});
    panel.add<VerticalList>();
    auto entry = [&](const std::string& name, float minimum, float preferred) -> GameObject& {
        GameObject& o = widget(name, {0, 0}, {1, 1}, &panel);
        auto& element = o.add<EntryHeight>();
        element.setMinimum(minimum);
        element.setPreferred(preferred);
        return o;
    };
    GameObject& collapsedDensity = entry("zero dpi", 0, 56);
    GameObject& denseScreen = entry("high dpi", 128, 56);
    ui.layout();
    EXPECT_EQ(collapsedDensity.get<ScreenRect>()->rect().height(), 56.0f);
    EXPECT_EQ(denseScreen.get<ScreenRect>()->rect().height(), 128.0f);
}

TEST_F(WidgetTest, ListRebuildLeavesExactlyTheNewChildrenInOrder) {
    GameObject& panel = widget("content panel", {0, 0}, {200, 600});
    panel.add<VerticalList>();
    auto build = [&](const std::string& prefix) {
        // Destruction waits for the end of the frame, so during the second build the old buttons
        // are still children of the panel beside the new ones.
        for (GameObject* old : engine.scene().findAllByTag("button")) engine.scene().destroyAtEndOfFrame(*old);
        for (int i = 0; i < 3; ++i) {
            GameObject& o = widget(prefix + std::to_string(i), {0, 0}, {1, 1}, &panel);
            o.setTag("button");
            o.add<EntryHeight>().setMinimum(50);
        }
    };
    build("old");
    frame();
    build("new");
    frame();
    ui.layout();  // as the renderer does before drawing the frame

    ASSERT_EQ(panel.children().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const GameObject& o = *panel.children()[std::size_t(i)];
        EXPECT_EQ(o.name(), "new" + std::to_string(i));
        // Old entries still taking room would push the first new one down from 600 to 450.
        EXPECT_EQ(o.get<ScreenRect>()->rect().max.y, 600.0f - 50.0f * float(i));
    }
}

TEST_F(WidgetTest, ScrollOffsetStaysWithinTheContent) {
    GameObject& viewport = widget("viewport", {0, 100}, {200, 300});  // 200 pixels tall
    auto& scroll = viewport.add<ScrollList>();
    GameObject& content = engine.scene().createObject("shop content panel", &viewport);
    content.add<ScreenRect>();  // fills the viewport, grown to its list
    content.add<VerticalList>();
    for (int i = 0; i < 5; ++i) widget("item" + std::to_string(i), {0, 0}, {1, 1}, &content).add<EntryHeight>().setMinimum(100);

    // Queues a whole gesture for a single frame. The move is split at its midpoint, so the offset
    // must add up both steps; the release happens where the last step ended and adds nothing.
    auto drag = [&](float fromY, float toY) {
        engine.input().queuePointer({PointerPhase::down, {50, fromY}});
        engine.input().queuePointer({PointerPhase::drag, {50, (fromY + toY) / 2}});
        engine.input().queuePointer({PointerPhase::drag, {50, toY}});
        engine.input().queuePointer({PointerPhase::up, {50, toY}});
        frame();
    };
    drag(120, 280);  // up by 160
    EXPECT_FLOAT_EQ(scroll.offset(), 160.0f);
    // Scrolling by 160 lifts the content's top from the viewport's 300 to 460.
    EXPECT_FLOAT_EQ(content.get<ScreenRect>()->rect().max.y, 460.0f);
    drag(120, 290);  // 170 more, past the end: 500 of content in a 200 viewport
    EXPECT_FLOAT_EQ(scroll.offset(), 300.0f);
    // Each of these goes down by 180: 300 becomes 120, and the second would reach -60 but stops at
    // 0.
    drag(290, 110);
    drag(290, 110);
    EXPECT_FLOAT_EQ(scroll.offset(), 0.0f);

    // Content scrolled out of the viewport is not hit.
    scroll.setOffset(300.0f);
    // At offset 300 the content's top is at 600, so item2 spans 300 to 400 and item3 200 to 300.
    // The point at 310 lies on item2 but above the viewport's top edge at 300.
    EXPECT_EQ(ui.hitTest({50, 310}), nullptr);
    EXPECT_EQ(ui.hitTest({50, 290})->name(), "item3");
}

}  // namespace
}  // namespace cw::test
