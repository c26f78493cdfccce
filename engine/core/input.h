#pragma once
// What the player does, sampled once a frame: the back key, the keyboard axes, the device tilt and
// the pointer. The platform (window or console) writes it; the game reads it.
#include <vector>

#include "engine/core/math.h"

namespace cw {

enum class PointerPhase { down, drag, up };

struct PointerEvent {
    PointerPhase phase;
    Vec2 position;  // screen pixels, origin at the bottom-left corner, y up
};

class Input {
public:
    // A phone held level, screen up: what the accelerometer reads at rest.
    static constexpr Vec3 levelAcceleration{0.0f, -0.5f, -0.87f};

    // The back key goes down in the next frame.
    void pressBack() { backQueued_ = true; }
    // True in the one frame in which the back key went down.
    bool backDown() const { return backDown_; }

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
};

}  // namespace cw
