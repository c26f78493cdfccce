#pragma once
// The game's frame is x right, y up, z forward (+z is the tank's front glass).
// A rotation of Euler angles (x, y, z) in degrees is Ry(y) * Rx(x) * Rz(z) applied to column vectors:
// roll first, then pitch, then yaw. Positive pitch lowers the nose, positive yaw turns it to the right,
// positive roll lifts the right side. Every conversion between angles, directions and rotations lives
// here so the whole game agrees on it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr Vec3 worldUp{0.0f, 1.0f, 0.0f};
constexpr Vec3 worldForward{0.0f, 0.0f, 1.0f};
constexpr Vec3 worldRight{1.0f, 0.0f, 0.0f};

// Rotation of Euler angles in degrees (x pitch, y yaw, z roll).
Quat eulerToQuat(Vec3 degrees);

// Euler angles in degrees, each in [0, 360), of a rotation; the inverse of eulerToQuat.
Vec3 quatToEuler(Quat q);

// The rotation whose forward axis is `forward` and whose up axis leans toward `up`:
// right = normalize(cross(up, forward)), up' = cross(forward, right). When forward is parallel to up,
// the current yaw-free choice is right = x.
Quat lookRotation(Vec3 forward, Vec3 up = worldUp);

// Turns direction `from` toward `to` by at most `maxRadians`, keeping the length of `from`'s unit.
// Returns a unit vector. A zero `to` leaves `from` (normalised) unchanged.
Vec3 rotateTowards(Vec3 from, Vec3 to, float maxRadians);

// Rises from 0 to `length`, falls back to 0, and repeats: a triangle wave of period 2 * length.
float pingPong(float t, float length);

// Interpolates from angle a to angle b (degrees) the short way round, by t clamped to 0..1.
float lerpAngle(float a, float b, float t);

// Component-wise interpolation of two rotations by t clamped to 0..1, then normalised.
Quat lerpRotation(Quat a, Quat b, float t);

// Angle in degrees wrapped to [0, 360).
float wrapDegrees(float degrees);

}  // namespace cw
