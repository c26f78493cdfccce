/*
 * Turns positions and directions into stick values, with angles in degrees and yaw measured from
 * +z toward +x. steerToward() compares heading with bearing for the turn and takes the climb from
 * the target's elevation; its caller supplies the radius from turningRadius().
 */
#include "app/demo_steering.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"

namespace {
constexpr float degrees = 57.29578f;

// Maps to -180 up to but not including 180, so turns take the short way: 270 becomes -90. fmod
// keeps the sign, hence the added 360.
float wrapDegrees(float angle) {
    angle = std::fmod(angle + 180.0f, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    return angle - 180.0f;
}
}  // namespace

float turningRadius(float speed) {
    const float radiansPerSecond = yawDegreesPerStep / degrees / static_cast<float>(cw::fixedStepSeconds);
    return speed / radiansPerSecond;
}

Steering steerToward(cw::Vec3 position, cw::Vec3 forward, cw::Vec3 target, float turnRadius) {
    const cw::Vec3 toTarget = target - position;
    const float heading = std::atan2(forward.x, forward.z) * degrees;
    const float bearing = std::atan2(toTarget.x, toTarget.z) * degrees;
    const float error = wrapDegrees(bearing - heading);
    Steering s;
    // An error of 2 degrees or more steers fully; 1 degree gives 0.5, exactly one step's turn.
    s.steer = std::clamp(error / yawDegreesPerStep, -1.0f, 1.0f);

    // The target in the swimmer's horizontal frame: ahead along the heading, and to its right.
    const float h = heading / degrees;
    const float ahead = toTarget.x * std::sin(h) + toTarget.z * std::cos(h);
    const float right = toTarget.x * std::cos(h) - toTarget.z * std::sin(h);
    if (turnRadius > 0.0f) {
        // With radius 5, a target 5 to the right and 1 ahead lies 1 from the turning centre, under
        // 4.75, so the heading is held.
        const float fromCentre = std::hypot(std::fabs(right) - turnRadius, ahead);
        if (fromCentre < turnRadius * 0.95f) s.steer = 0.0f;
    }

    const float horizontal = std::hypot(toTarget.x, toTarget.z);
    const float pitch = -std::atan2(toTarget.y, horizontal) * degrees;
    s.climb = std::clamp(pitch / pitchDegreesAtFullClimb, -1.0f, 1.0f);
    return s;
}

cw::Vec3 leadTarget(cw::Vec3 position, cw::Vec3 target, cw::Vec3 velocity, float speed, float horizon) {
    if (speed <= 0.0f) return target;
    const float time = std::min(glm::length(target - position) / speed, horizon);
    return target + velocity * time;
}
