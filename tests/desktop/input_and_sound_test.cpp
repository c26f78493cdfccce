// The player's devices on the real game: a mouse click through SDL's events presses the button under
// it, a drag on the joystick panel steers the swimmer, and no sound device still gives a game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <optional>

#include "app/session_hooks.h"
#include "app/window_app.h"
#include "engine/audio/recording_backend.h"
#include "game/menu.h"
#include "platform/sdl_input.h"
#include "session_frames.h"
#include "tests/support/audio_driver.h"
#include "tests/support/sdl_events.h"

namespace desktop::test {
namespace {

using PlayerInput = SessionFrames;

using cw::test::AudioDriver;
using cw::test::keyDown;
using cw::test::mouseButton;

float headingDegrees() {
    const cw::Vec3 f = menu::myShip->forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(PlayerInput, AMouseClickAtAButtonsPixelPressesIt) {
    start();
    draw();  // the offscreen window SDL's events belong to
    cw::SdlInput input(session().engine().input(), *window_, {});
    ASSERT_EQ(controller().cameraView, 3);
    const cw::Vec2 at = widgetRect("viewButton").center();
    // SDL counts mouse points from the top-left; the window's points are its pixels here.
    const int x = int(at.x), y = height_ - 1 - int(at.y);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, x, y));
    session().frame();
    EXPECT_EQ(controller().cameraView, 4);

    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 2, 2));  // a click beside every button presses none
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 2, 2));
    session().frame();
    EXPECT_EQ(controller().cameraView, 4);
}

// The window's attract mode hands control back when the devices report the player: SDL's events,
// never the game's own input (the autopilot's back key) nor what moves no control.
TEST_F(PlayerInput, OnlyTheDevicesCountAsThePlayerActing) {
    start();
    draw();
    cw::SdlInput input(session().engine().input(), *window_, {});
    auto key = [](SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        return e;
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    struct Case {
        const char* what;
        std::optional<SDL_Event> event;  // none: the game presses its own back key
        bool acted;
    };
    const Case cases[] = {
        {"the autopilot's back key", std::nullopt, false},
        {"mouse motion", motion, false},
        {"a click made from a touch (the finger counts)", mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), false},
        {"F12, the window's screenshot", key(SDL_SCANCODE_F12), false},
        {"a click", mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), true},
        {"a finger", finger, true},
        {"Escape", key(SDL_SCANCODE_ESCAPE), true},
        {"a letter", key(SDL_SCANCODE_SPACE), true},
    };
    for (const Case& c : cases) {
        if (c.event) {
            SDL_Event e = *c.event;
            SDL_PushEvent(&e);
        } else {
            session().engine().input().pressBack();
        }
        input.poll();
        EXPECT_EQ(input.playerActed(), c.acted) << c.what;
        input.poll();
        EXPECT_FALSE(input.playerActed()) << "a poll without events after " << c.what;
    }
}

// The screen is 100 dots per inch, so 100 pixels to the right is full right steering: 2 degrees of
// yaw per fixed step.
TEST_F(PlayerInput, ADragOnTheJoystickPanelTurnsTheSwimmerInAPlayedGame) {
    start();
    chooseGame(0);
    const float before = headingDegrees();
    session().runFor(0.5);
    EXPECT_NEAR(headingDegrees(), before, 0.5f) << "the swimmer turns on its own";

    const cw::Vec2 centre = widgetRect("myJoystickPanel").center();
    cw::Input& input = session().engine().input();
    input.queuePointer({cw::PointerPhase::down, centre});
    input.queuePointer({cw::PointerPhase::drag, centre + cw::Vec2(100.0f, 0.0f)});
    session().frame();
    const float held = headingDegrees();
    session().runFor(0.5);  // 25 fixed steps
    EXPECT_NEAR(headingDegrees() - held, 50.0f, 4.0f);

    input.queuePointer({cw::PointerPhase::up, centre + cw::Vec2(100.0f, 0.0f)});
    session().frame();
    const float released = headingDegrees();
    session().runFor(0.5);
    EXPECT_NEAR(headingDegrees(), released, 0.5f) << "still turning after the finger left";
}

// The window pauses a game when it loses the focus, and the keys cannot reach the pause label (they
// steer): a player without a mouse resumes with P or Pause, as a pad does with Start.
TEST_F(PlayerInput, AGamePausedByALostFocusResumesFromTheKeyboard) {
    start();
    chooseGame(0);
    draw();  // the offscreen window SDL's events belong to
    cw::WindowApp app(session().engine(), *window_, sessionWindowHooks(session()), std::move(renderer_));
    const cw::Clock& clock = session().engine().clock();
    const auto frameAfter = [&](SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        ASSERT_TRUE(app.runFrame(1.0 / 60.0));
    };
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focusLost.window.windowID = SDL_GetWindowID(window_->handle());
    for (const SDL_Scancode resume : {SDL_SCANCODE_P, SDL_SCANCODE_PAUSE}) {
        frameAfter(focusLost);
        ASSERT_EQ(clock.timeScale(), 0.0f) << "a lost focus pauses the game";
        frameAfter(keyDown(resume));
        EXPECT_EQ(clock.timeScale(), 1.0f) << SDL_GetScancodeName(resume) << " resumes it";
        EXPECT_EQ(menu::gameState, menu::playing);
    }
    frameAfter(keyDown(SDL_SCANCODE_P));
    EXPECT_EQ(clock.timeScale(), 0.0f) << "and pauses it again";
}

TEST_F(PlayerInput, AnAudioDriverThatDoesNotExistStillGivesAGameThatPlays) {
    AudioDriver driver("no-such-audio-driver");
    start(/*window=*/true);
    ASSERT_EQ(session().recordingAudio(), nullptr) << "the session did not use the mixer";
    chooseGame(0);
    ASSERT_TRUE(session().click("viewButton"));  // plays the click sound into no device
    session().runFor(2.0);
    EXPECT_EQ(menu::gameState, menu::playing);
    EXPECT_EQ(controller().cameraView, 4);
    EXPECT_FALSE(draw().rgba.empty());
}

}  // namespace
}  // namespace desktop::test
