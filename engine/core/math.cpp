#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace cw {

Quat eulerToQuat(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat yaw = glm::angleAxis(r.y, worldUp);
    const Quat pitch = glm::angleAxis(r.x, worldRight);
    const Quat roll = glm::angleAxis(r.z, worldForward);
    return yaw * pitch * roll;
}

float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vec3 quatToEuler(Quat q) {
    // With M = Ry * Rx * Rz: M[2][1] (row 1, column 2) = -sin(x); the forward column gives yaw,
    // the up/right rows give roll.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinPitch);
    float y;
    float z;
    if (std::abs(sinPitch) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-12f) return Quat{1, 0, 0, 0};
    const Vec3 f = forward / len;
    Vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        right = worldRight;
    } else {
        right = glm::normalize(right);
    }
    const Vec3 u = glm::cross(f, right);
    glm::mat3 m;
    m[0] = right;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Vec3 rotateTowards(Vec3 from, Vec3 to, float maxRadians) {
    const float fromLen = glm::length(from);
    const float toLen = glm::length(to);
    const Vec3 a = fromLen > 1e-12f ? from / fromLen : worldForward;
    if (toLen < 1e-12f) return a;
    const Vec3 b = to / toLen;
    const float cosAngle = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    // Angles compared by their cosines (falling from 0 to pi), so no arc cosine is needed.
    const float cosMax = std::cos(maxRadians);
    if (cosAngle >= 1.0f || maxRadians >= glm::pi<float>() || (maxRadians >= 0.0f && cosAngle >= cosMax)) return b;
    // The turn stays in the plane of a and b: toward the part of b at right angles to a.
    Vec3 across = b - a * cosAngle;
    if (glm::dot(across, across) < 1e-14f) {
        // Opposite directions: any axis at right angles serves; prefer turning about up.
        Vec3 axis = glm::cross(a, worldUp);
        if (glm::length(axis) < 1e-7f) axis = glm::cross(a, worldRight);
        across = glm::cross(axis, a);
    }
    return glm::normalize(a * cosMax + glm::normalize(across) * std::sin(maxRadians));
}

float pingPong(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    const float period = 2.0f * length;
    float m = std::fmod(t, period);
    if (m < 0.0f) m += period;
    return length - std::abs(m - length);
}

float lerpAngle(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return a + delta * t;
}

Quat lerpRotation(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Take the nearer of b and -b so the blend does not go the long way round.
    if (glm::dot(a, b) < 0.0f) b = -b;
    const Quat q{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                 a.z + (b.z - a.z) * t};
    return glm::normalize(q);
}

}  // namespace cw
