#pragma once
// SDL events into the engine's Input, and the app-level events (quit, full screen, screenshot, focus,
// background) out to callbacks.
//
// - Pointer: the left mouse button and the first finger on a touch screen are the pointer. Events are
//   queued as PointerEvent down / drag / up in drawable pixels with the origin at the bottom-left
//   corner, y up (SDL counts from the top-left, in window points for the mouse and 0..1 for touch).
//   Touches also reach SDL as synthetic mouse events; those are ignored so one finger is one pointer.
// - The player's keys (key_bindings.h, the settings panel's choice; the defaults until one is handed
//   in): steer left / right, climb and dive are held keys, sampled each frame as the keyboard axes
//   "Horizontal" and "Vertical" (-1..1); back presses the back key and cancels; pause, the next camera
//   view, the screenshot and full screen call back (full screen toggles the window itself). Held keys
//   are followed through SDL's key events, and forgotten when the window loses the focus.
// - Fixed keys: the phone's back button (SDL_SCANCODE_AC_BACK) is the back key; a gamepad's B / Back
//   button is the back key and cancels; Escape always cancels (leaves the open panel), whatever key is
//   back.
// - Navigation keys (Input::queueNavigation) for the menus: arrows, Tab / Shift+Tab, Return / Space
//   (press), Page Up / Page Down / Home / End, and on a gamepad the D-pad, the left stick (a push past
//   half way, repeated while held) and A (press). Held keys repeat as the system repeats them. A key
//   that is also one of the player's keys does both (on the menus the arrows move the focus; in a game,
//   where navigation is off, they steer).
// - A key asked for (Input::askForKey) is given to the game and does nothing else.
// - Mouse wheel: a WheelEvent at the pointer's position.
// - Tilt: the accelerometer when the device has one, in units of gravity with the sign convention the
//   game expects (a phone held level, screen up and tilted toward the player, reads (0, -0.5, -0.87)).
//   Without one, the tilt is emulated from the steering keys and a gamepad's left stick (emulatedTilt).
// - Gamepads (SDL game controller layer) are opened when plugged in and closed when removed; mappings
//   from an optional gamecontrollerdb.txt in the data folder are added at start. Start pauses.
// - Focus lost and "will enter background" are caught by an SDL event watch, which SDL may call on
//   another thread (on Android, the Java UI thread) while the main thread is blocked: the
//   onFocusLost and onBackground callbacks must only record the fact (set an atomic flag) and leave the
//   work to the main loop. Every other callback runs inside poll(), on the calling thread.
#include <atomic>
#include <bitset>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/input.h"
#include "platform/key_bindings.h"

struct _SDL_GameController;
struct _SDL_Sensor;
union SDL_Event;

namespace cw {

class SdlWindow;

struct InputCallbacks {
    std::function<void()> onQuit;        // window closed, or the system asks the app to end
    std::function<void()> onScreenshot;  // the screenshot key (F12)
    std::function<void()> onPause;       // gamepad Start, or the pause key (P, Pause)
    std::function<void()> onNextView;    // the next camera view's key (C)
    std::function<void()> onFocusLost;   // any thread: record only
    std::function<void()> onBackground;  // any thread: record only
};

// The acceleration read while the keyboard or a stick is held: `horizontal` right and `vertical` up,
// each -1..1. At rest it is Input::levelAcceleration. The game steers by a.x * 3 and climbs (nose down)
// by (a.y + 0.5) * 3, so right full gives a.x = 1/3 (steer 1, to the right) and up full gives
// a.y = -0.5 - 1/3 (climb -1: nose up, the swimmer rises); z keeps the vector at unit length.
Vec3 emulatedTilt(float horizontal, float vertical);

class SdlInput {
public:
    // `window` must outlive this; `dataFolder` may hold gamecontrollerdb.txt (empty: none).
    SdlInput(Input& input, SdlWindow& window, InputCallbacks callbacks, const std::filesystem::path& dataFolder = {});
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Drains SDL's event queue into the Input, then samples keys, sticks and the accelerometer.
    // Call once a frame, before Engine::frame.
    void poll();

    // Handles one event as poll() does (tests feed events through it).
    void handle(const SDL_Event& event);

    // The player's keys from now on; they must outlive this input (or be replaced). nullptr: the defaults.
    void setKeyBindings(const KeyBindings* keys) { keys_ = keys; }

    // Whether the last poll() saw the player act: a key, a mouse button, the wheel, a finger, a pad button or a
    // stick pushed past its dead zone. The window's own keys (F11, F12) and mouse motion do not count.
    bool playerActed() const { return playerActed_; }

    bool hasAccelerometer() const { return sensor_ != nullptr; }
    std::size_t gamepadCount() const { return pads_.size(); }

private:
    static int eventWatch(void* self, SDL_Event* event);
    Vec2 fromWindowPoints(int x, int y) const;
    Vec2 fromTouch(float x, float y) const;
    void pointer(PointerPhase phase, Vec2 position);
    void sampleAxesAndTilt();
    void openPad(int deviceIndex);
    void key(const SDL_Event& event);
    void keyAction(KeyAction action);
    const KeyBindings& keys() const;
    float held(KeyAction action) const;
    void padButton(int button);
    void stickNavigation(float x, float y);

    Input& input_;
    SdlWindow& window_;
    InputCallbacks callbacks_;
    const KeyBindings* keys_ = nullptr;
    std::bitset<512> held_;  // by scancode (SDL_NUM_SCANCODES)
    std::vector<_SDL_GameController*> pads_;
    _SDL_Sensor* sensor_ = nullptr;
    bool playerActed_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    long long finger_ = 0;
    // The left stick as navigation: the direction it is held in (-1 none) and when it repeats next.
    int stickHeld_ = -1;
    unsigned long long stickRepeatAt_ = 0;
};

}  // namespace cw
