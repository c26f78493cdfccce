/*
 * Holds player input between the platform that writes it and the frame that reads it. The take
 * calls swap a queue with an empty one, so an event is handed out once.
 */
#include "engine/core/input.h"

#include <algorithm>

namespace cw {

void Input::setAxes(float horizontal, float vertical) {
    horizontal_ = std::clamp(horizontal, -1.0f, 1.0f);
    vertical_ = std::clamp(vertical, -1.0f, 1.0f);
}

std::vector<PointerEvent> Input::takePointerEvents() {
    std::vector<PointerEvent> events;
    events.swap(pointerQueue_);
    return events;
}

std::vector<WheelEvent> Input::takeWheelEvents() {
    std::vector<WheelEvent> events;
    events.swap(wheelQueue_);
    return events;
}

std::vector<NavigationKey> Input::takeNavigationKeys() {
    std::vector<NavigationKey> keys;
    keys.swap(navigationQueue_);
    return keys;
}

void Input::beginFrame() {
    // Several back presses before one frame count as a single press.
    backDown_ = backQueued_;
    backQueued_ = false;
}

}  // namespace cw
