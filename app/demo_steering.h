#pragma once
// The autopilot's steering math: which stick deflection turns the swimmer toward a point, given how
// the swimmer's motion step answers its input. Each fixed step it adds steer x 2 degrees of yaw, and
// it aims its pitch at climb x 60 degrees (positive pitch lowers the nose), while it moves along its
// nose at a constant speed. Pure functions, so they can be checked with numbers.
#include "engine/core/math.h"

struct Steering {
    float steer = 0.0f;  // -1..1, positive turns right (the joystick's x)
    float climb = 0.0f;  // -1..1, positive lowers the nose (minus the joystick's y)
};

constexpr float yawDegreesPerStep = 2.0f;  // at full steer
constexpr float pitchDegreesAtFullClimb = 60.0f;

// The turning radius in units at full steer for a swimmer moving at `speed` units per second.
float turningRadius(float speed);

// Steers from `position`, facing `forward` (a unit vector), toward `target`. A target inside the
// circle the swimmer turns on at full steer cannot be reached by turning, so the swimmer then holds its
// heading until the target falls outside it (`turnRadius` 0: never).
Steering steerToward(cw::Vec3 position, cw::Vec3 forward, cw::Vec3 target, float turnRadius);

// Where a target moving at `velocity` will be when a swimmer at `speed` reaches it, looking at most
// `horizon` seconds ahead.
cw::Vec3 leadTarget(cw::Vec3 position, cw::Vec3 target, cw::Vec3 velocity, float speed, float horizon);
