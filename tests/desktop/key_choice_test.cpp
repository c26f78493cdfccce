// The player's own keys, chosen in the settings panel and played through SDL's key events on the
// window's input path: a key given to climb climbs and names itself in the key hint, the key it
// replaced does nothing, a key another action has is refused, and Escape gives up the choice.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/session_hooks.h"
#include "engine/core/engine.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_system.h"
#include "game/menu.h"
#include "platform/player_options.h"
#include "platform/sdl_input.h"
#include "session_frames.h"
#include "tests/support/sdl_events.h"
#include "ui/settings_panel.h"

namespace desktop::test {
namespace {

using cw::KeyAction;
using cw::test::keyDown;

// Starts from the matching press so that both events carry the same scancode; only the type and
// the state differ, and these mark it as a release.
SDL_Event keyUp(SDL_Scancode code) {
    SDL_Event e = keyDown(code);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    return e;
}

class KeyChoice : public SessionFrames {
protected:
    KeyChoice() : SessionFrames(1280, 640) {}

    // The order matters: the session must exist before a frame is drawn, and `input_` is built on
    // the session's input and on the window, so it comes last.
    void SetUp() override {
        SessionFrames::SetUp();
        start();
        draw();  // the offscreen window the events belong to
        const cw::WindowAppHooks hooks = sessionWindowHooks(session());
        // Compares addresses, not contents: the hook must point at the very bindings the settings
        // panel edits. `setKeyBindings` is then called once here, and the tests expect later
        // changes to work without a second call.
        ASSERT_EQ(hooks.keys, &session().playerOptions().keys) << "the window plays with the player's keys";
        input_ = std::make_unique<cw::SdlInput>(session().engine().input(), *window_, cw::InputCallbacks{});
        input_->setKeyBindings(hooks.keys);
    }
    // `input_` was built on the session's input and the window, so it goes before the base class
    // takes its own things down.
    void TearDown() override {
        input_.reset();
        SessionFrames::TearDown();
    }

    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. A
    // failed ASSERT leaves just this helper, and the calling test runs on.
    void send(SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        step();
    }
    // Polling comes first so that the frame already works with the events just pushed.
    void step() {
        input_->poll();
        session().frame();
    }
    settingsPanel& panel() {
        return *session().engine().scene().findByName("settingsCanvas")->get<settingsPanel>();
    }
    std::string keysLine() { return text("keysLine"); }
    // Opens the settings and presses the row of `action`, as a mouse would.
    void chooseKeyFor(KeyAction action) {
        // The panel may still be open from an earlier choice in the same test, so the button is
        // pressed only when it is closed.
        if (!panel().isOpen()) ASSERT_TRUE(session().click("settingsButton"));
        step();
        // The rows are named "key " plus the action's key name, as in "key fullscreen".
        ASSERT_TRUE(session().click(std::string("key ") + cw::actionKeyName(action)));
        step();
        ASSERT_EQ(panel().waitingFor(), action);
    }
    // A reference to the live bindings: a test that wants to compare with an earlier state must
    // take a copy.
    const cw::KeyBindings& keys() { return session().playerOptions().keys; }
    cw::Vec3 tilt() { return session().engine().input().acceleration(); }

    std::unique_ptr<cw::SdlInput> input_;
};

TEST_F(KeyChoice, AKeyGivenToClimbClimbsAndTheKeyItReplacedDoesNothing) {
    chooseKeyFor(KeyAction::climb);
    EXPECT_EQ(keysLine(), "Press a key for Climb");
    send(keyDown(SDL_SCANCODE_I));
    EXPECT_EQ(keysLine(), "");
    EXPECT_EQ(keys().keysOf(KeyAction::climb), std::vector<int>{SDL_SCANCODE_I});
    EXPECT_EQ(cw::loadPlayerOptions(session().dataFolder().files()).keys, keys()) << "kept in options.json at once";
    // Released before the game starts, so that the key is not still held when the tilt is
    // measured.
    send(keyUp(SDL_SCANCODE_I));
    ASSERT_TRUE(session().click("settingsClose"));
    step();

    chooseGame(menu::freeSwim);
    EXPECT_EQ(text("keyHint"), "Left / A and Right / D steer, I and Down / S climb and dive, drag with the mouse, "
                               "or a pad's left stick");
    send(keyDown(SDL_SCANCODE_W));
    EXPECT_EQ(tilt(), cw::Input::levelAcceleration) << "W climbs no more";
    send(keyDown(SDL_SCANCODE_UP));
    EXPECT_EQ(tilt(), cw::Input::levelAcceleration) << "nor does the up arrow";
    send(keyUp(SDL_SCANCODE_W));
    send(keyUp(SDL_SCANCODE_UP));

    const float startHeight = menu::myShip->position().y;
    send(keyDown(SDL_SCANCODE_I));
    EXPECT_LT(tilt().y, cw::Input::levelAcceleration.y) << "I tilts the nose up";
    for (int i = 0; i < 90; ++i) step();
    EXPECT_GT(menu::myShip->position().y, startHeight + 1.0f) << "and the swimmer rises";
    send(keyUp(SDL_SCANCODE_I));
    EXPECT_EQ(tilt(), cw::Input::levelAcceleration);
}

TEST_F(KeyChoice, AKeyAnotherActionHasIsRefusedAndEscapeGivesUpTheChoice) {
    // A copy, since `keys()` would follow any change and the comparisons below would prove
    // nothing.
    const cw::KeyBindings before = keys();
    chooseKeyFor(KeyAction::climb);
    send(keyDown(SDL_SCANCODE_A));
    EXPECT_EQ(keysLine(), "A is taken by Steer left");
    EXPECT_EQ(keys(), before);
    // A refusal also ends the waiting, so the next key is not taken as a second try.
    EXPECT_FALSE(panel().waitingFor());

    chooseKeyFor(KeyAction::pause);
    send(keyDown(SDL_SCANCODE_ESCAPE));
    EXPECT_EQ(keys(), before);
    EXPECT_FALSE(panel().waitingFor());
    EXPECT_EQ(keysLine(), "");
    EXPECT_TRUE(panel().isOpen()) << "the Escape that gave up the choice leaves the panel open";

    chooseKeyFor(KeyAction::back);
    send(keyDown(SDL_SCANCODE_BACKSPACE));
    ASSERT_EQ(keys().keysOf(KeyAction::back), std::vector<int>{SDL_SCANCODE_BACKSPACE});
    // The same key twice: the first press was consumed as the choice, and this one acts as the
    // back key.
    send(keyDown(SDL_SCANCODE_BACKSPACE));
    EXPECT_FALSE(panel().isOpen()) << "the new back key closes the panel";
    ASSERT_TRUE(session().click("settingsButton"));
    step();
    // Escape is no longer among the keys of `back` here, so this closing does not come from the
    // bindings.
    send(keyDown(SDL_SCANCODE_ESCAPE));
    EXPECT_FALSE(panel().isOpen()) << "and Escape still cancels";

    ASSERT_TRUE(session().click("settingsButton"));
    step();
    ASSERT_TRUE(session().click("resetKeys"));
    step();
    EXPECT_EQ(keys(), cw::KeyBindings::defaults());
    EXPECT_EQ(cw::loadPlayerOptions(session().dataFolder().files()).keys, cw::KeyBindings::defaults());
}

}  // namespace
}  // namespace desktop::test

namespace desktop::test {
namespace {

// A short window: the nine key rows scroll in their list instead of running under "Reset keys".
class ShortWindowKeys : public SessionFrames {
protected:
    ShortWindowKeys() : SessionFrames(800, 360) {}
};

TEST_F(ShortWindowKeys, TheKeyRowsScrollClearOfTheButtonsBelow) {
    start();
    ASSERT_TRUE(session().click("settingsButton"));
    session().frame();
    draw();
    const cw::Rect list = widgetRect("keyList"), reset = widgetRect("resetKeys");
    // y counts from the bottom, so the list's lower edge must be at or over the button's upper
    // edge.
    EXPECT_GE(list.min.y, reset.max.y) << "the list ends above Reset keys";
    cw::ScrollList& scroll = *session().engine().scene().findByName("keyList")->get<cw::ScrollList>();
    EXPECT_GT(scroll.maxOffset(), 0.0f) << "the rows are more than the list shows";
    // Nothing may be selected at first, hence the null check before the name. The limit of 40
    // moves ends the loop if the row is never reached, and the asserts after it then fail.
    for (int i = 0; i < 40 && (!session().ui().selected() || session().ui().selected()->name() != "key fullscreen");
         ++i) {
        session().engine().input().queueNavigation(cw::NavigationKey::next);
        session().frame();
    }
    ASSERT_TRUE(session().ui().selected());
    ASSERT_EQ(session().ui().selected()->name(), "key fullscreen");
    const cw::Rect last = widgetRect("key fullscreen");
    // Rows further down have smaller y, so the last row could only be cut off at the list's lower
    // edge; half a pixel is allowed for rounding.
    EXPECT_GE(last.min.y, list.min.y - 0.5f) << "the focus scrolled the last row into view";
}

}  // namespace
}  // namespace desktop::test
