#pragma once
// What the player does, sampled once a frame: the back key, the keyboard axes, the device tilt and
// the pointer. The platform (window or console) writes it; the game reads it.
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace cw {

enum class PointerPhase { down, drag, up };

struct PointerEvent {
    PointerPhase phase;
    Vec2 position;  // screen pixels, origin at the bottom-left corner, y up
};

// A turn of the mouse wheel (or a touchpad's two-finger scroll) over a point of the screen.
struct WheelEvent {
    Vec2 position;  // screen pixels, as PointerEvent
    float steps;    // notches; positive when turned away from the player (the list goes back up)
};

// The keys of a keyboard or a gamepad that go through the widgets without a pointer: move the focus
// by direction or in order, press the focused widget, cancel (leave the open panel), and move a list
// by a page or to its ends.
enum class NavigationKey { up, down, left, right, next, previous, press, cancel, pageUp, pageDown, first, last };

class Input {
public:
    // A phone held level, screen up: what the accelerometer reads at rest.
    static constexpr Vec3 levelAcceleration{0.0f, -0.5f, -0.87f};

    // The back key goes down in the next frame.
    void pressBack() { backQueued_ = true; }
    // True in the one frame in which the back key went down.
    bool backDown() const { return backDown_; }
    // For an overlay that answers the back key itself (a full-screen advertisement): whether the key
    // went down in this frame; it then reads as up for the rest of the frame.
    bool takeBack() { return std::exchange(backDown_, false); }

    // Keyboard axes "Horizontal" and "Vertical", each -1..1.
    float horizontal() const { return horizontal_; }
    float vertical() const { return vertical_; }
    void setAxes(float horizontal, float vertical);

    // Device acceleration in units of gravity.
    Vec3 acceleration() const { return acceleration_; }
    void setAcceleration(Vec3 a) { acceleration_ = a; }

    // The pointer: its last position, and the events queued for the next frame's widget routing.
    Vec2 pointerPosition() const { return pointer_; }
    void setPointerPosition(Vec2 p) { pointer_ = p; }
    void queuePointer(PointerEvent event) { pointerQueue_.push_back(event); }
    std::vector<PointerEvent> takePointerEvents();

    // Wheel turns and navigation keys, queued like pointer events for the next frame's widgets.
    void queueWheel(WheelEvent event) { wheelQueue_.push_back(event); }
    std::vector<WheelEvent> takeWheelEvents();
    void queueNavigation(NavigationKey key) { navigationQueue_.push_back(key); }
    std::vector<NavigationKey> takeNavigationKeys();

    // A key chosen by the player (the settings panel's "Press a key for Climb"): while one is asked for,
    // the keyboard's next key goes here, as a scancode, instead of doing anything else. Asking again or
    // stopping drops a key given and not taken yet.
    void askForKey() { keyAsked_ = true, givenKey_.reset(); }
    void stopAskingForKey() { keyAsked_ = false, givenKey_.reset(); }
    bool keyAsked() const { return keyAsked_; }
    void giveKey(int scancode) { keyAsked_ = false, givenKey_ = scancode; }
    std::optional<int> takeGivenKey() { return std::exchange(givenKey_, std::nullopt); }

    // Frame step 1: the queued key presses take effect for this frame.
    void beginFrame();

private:
    bool backQueued_ = false;
    bool backDown_ = false;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    Vec3 acceleration_ = levelAcceleration;
    Vec2 pointer_{0.0f};
    std::vector<PointerEvent> pointerQueue_;
    std::vector<WheelEvent> wheelQueue_;
    std::vector<NavigationKey> navigationQueue_;
    bool keyAsked_ = false;
    std::optional<int> givenKey_;
};

}  // namespace cw
