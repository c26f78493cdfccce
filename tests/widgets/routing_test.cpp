/*
 * Checks which widget a pointer position reaches and what a press or drag then does. Tests call
 * the hit test directly, or queue pointer events and run a frame so the UI system delivers them to
 * buttons and pointer handlers. The recorder keeps the resulting calls in order, so a test
 * compares the whole sequence. Drawing order decides between overlapping widgets: later siblings
 * lie above earlier ones, together with their children.
 */
#include <gtest/gtest.h>

#include "engine/widgets/text_label.h"
#include "widget_fixture.h"

namespace cw::test {
namespace {

TEST_F(WidgetTest, HitTestFindsTheTopmostShownWidget) {
    GameObject& back = widget("back", {0, 0}, {400, 400});
    GameObject& front = widget("front", {100, 100}, {300, 300});
    GameObject& child = widget("child of back", {150, 150}, {200, 200}, &back);  // drawn under "front"
    // Covers the whole canvas and is created after "front", so it would win every hit test below
    // if a disabled image still took the pointer.
    GameObject& hidden = widget("hidden", {0, 0}, {800, 600});
    hidden.get<Image>()->setEnabled(false);
    GameObject& group = engine.scene().createObject("inactive group", canvasObject);
    widget("under inactive parent", {0, 0}, {800, 600}, &group);
    group.setActive(false);
    GameObject& label = engine.scene().createObject("label", canvasObject);
    label.add<ScreenRect>();
    label.add<TextLabel>();  // a label over everything that does not take the pointer

    // The point lies in "back", its child and "front". The child is above its parent but below
    // "front", which is a later sibling of that parent.
    EXPECT_EQ(ui.hitTest({160, 160}), &front);
    EXPECT_EQ(ui.hitTest({50, 50}), &back);
    EXPECT_EQ(ui.hitTest({500, 500}), nullptr);

    front.setActive(false);
    EXPECT_EQ(ui.hitTest({160, 160}), &child);
    child.get<Image>()->setEnabled(false);
    EXPECT_EQ(ui.hitTest({160, 160}), &back);
    // Activating the group is enough to bring its child back. The group comes after "back" and
    // "front" among the canvas's children, so its child is now on top.
    group.setActive(true);
    EXPECT_EQ(ui.hitTest({160, 160})->name(), "under inactive parent");
}

TEST_F(WidgetTest, TapOnButtonRunsSceneBindingsThenCodeHandlersAndSelectsIt) {
    GameObject& pause = widget("pause", {700, 500}, {800, 600});
    auto& button = pause.add<Button>();
    // Added before the bindings on purpose: the expected order shows that bindings run first,
    // whatever the order of registration.
    button.addClickHandler([&] { recorder->calls.push_back("code"); });
    button.addBinding(call("first"));
    button.addBinding(call("second"));
    GameObject& other = widget("other", {0, 0}, {100, 100});
    other.add<Button>().addBinding(call("level", 9));
    EXPECT_EQ(ui.selected(), nullptr);

    tap({750, 550});

    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"first", "second", "code"}));
    EXPECT_EQ(ui.selected(), &pause);

    // A press that comes up elsewhere clicks nothing.
    recorder->calls.clear();
    engine.input().queuePointer({PointerPhase::down, {750, 550}});
    // The release lands on "other", which is a button too, so this also shows that coming up over
    // a button is not enough for a click.
    engine.input().queuePointer({PointerPhase::up, {50, 50}});
    frame();
    EXPECT_TRUE(recorder->calls.empty());

    // Pressing from code goes the same way.
    EXPECT_TRUE(ui.press(other));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"level(9)"}));
    EXPECT_EQ(ui.selected(), &other);
}

TEST_F(WidgetTest, ButtonThatIsHiddenOrDisabledIsNotClicked) {
    GameObject& o = widget("b", {0, 0}, {100, 100});
    auto& button = o.add<Button>();
    button.addBinding(call("first"));
    // Here the component is disabled while its object stays active. Further down the component is
    // enabled again, so that only the inactive object can stop the press.
    button.setEnabled(false);
    tap({50, 50});
    EXPECT_FALSE(ui.press(o));
    button.setEnabled(true);
    o.setActive(false);
    tap({50, 50});
    EXPECT_FALSE(ui.press(o));
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(ui.selected(), nullptr);
}

TEST_F(WidgetTest, DragKeepsGoingToThePanelThatGotTheDown) {
    GameObject& panel = widget("myJoystickPanel", {0, 0}, {400, 600});
    Json handlers = {{"onDown", {{{"object", "Player"}, {"behaviour", "recorder"}, {"call", "down"}}}},
                     {"onDrag", {{{"object", "Player"}, {"behaviour", "recorder"}, {"call", "drag"}}}},
                     {"onUp", {{{"object", "Player"}, {"behaviour", "recorder"}, {"call", "up"}}}}};
    // Fills the handlers from JSON through the component's field table, in the same binding form
    // that a button's onClick uses.
    PointerHandlers::fields().load(panel.add<PointerHandlers>(), handlers);
    widget("elsewhere", {400, 0}, {800, 600});

    engine.input().queuePointer({PointerPhase::down, {100, 100}});
    engine.input().queuePointer({PointerPhase::drag, {300, 200}});
    // This point and the release lie over "elsewhere", yet both must go to the panel, which keeps
    // the pointer from down to up.
    engine.input().queuePointer({PointerPhase::drag, {700, 500}});  // off the panel
    engine.input().queuePointer({PointerPhase::up, {750, 550}});
    // A drag that started elsewhere does not reach the panel.
    engine.input().queuePointer({PointerPhase::down, {600, 100}});
    engine.input().queuePointer({PointerPhase::drag, {100, 100}});
    engine.input().queuePointer({PointerPhase::up, {100, 100}});
    frame();

    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    // All events are queued before a single frame, so distinct positions show that the input
    // reports the event being delivered, not the last one queued.
    EXPECT_EQ(recorder->positions,
              (std::vector<Vec2>{{100, 100}, {300, 200}, {700, 500}, {750, 550}}));
}

TEST_F(WidgetTest, FreelyPlacedImageSitsOnItsScreenPosition) {
    GameObject& knob = engine.scene().createObject("joystickPic", canvasObject);
    knob.add<Image>().setSize({20, 10});
    knob.setPosition({300, 200, 0});
    engine.screen() = {1600, 1200, 0};  // canvas scale 2
    // The size scales with the canvas but the position does not: 20 x 10 becomes 40 x 20 pixels
    // centred on (300, 200), so x spans 280 to 320 and y 190 to 210. The point at x 321 is just
    // outside.
    EXPECT_EQ(ui.hitTest({319, 209}), &knob);
    EXPECT_EQ(ui.hitTest({321, 200}), nullptr);
}

}  // namespace
}  // namespace cw::test
