/*
 * Checks the engine's rotation and angle helpers and its random generator against values worked
 * out by hand. Vectors are compared by component within a small tolerance, and angles modulo a
 * full turn, since one direction can be written as 0 or as nearly 360. The generator is tested by
 * its ranges and by two instances with equal seeds.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace cw {
namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Angles in degrees agree when they differ by a multiple of 360 up to rounding.
void expectSameAngles(Vec3 a, Vec3 b) {
    for (int i = 0; i < 3; ++i) {
        // For 359.999 against 0, d is 359.999 and 360 - d is 0.001, so the pair counts as equal.
        const float d = std::fmod(std::abs(a[i] - b[i]), 360.0f);
        EXPECT_LT(std::min(d, 360.0f - d), 2e-3f) << a[i] << " vs " << b[i];
    }
}

TEST(Math, RotationsTurnAxesAsTheGameDescribes) {
    struct Case {
        Vec3 euler, axis, expected;
    };
    // The expected values fix the axes: forward is +z, right is +x and up is +y.
    const Case cases[] = {
        {{0, 90, 0}, worldForward, {1, 0, 0}},   // yaw right
        {{90, 0, 0}, worldForward, {0, -1, 0}},  // pitch lowers the nose
        {{0, 0, 90}, worldRight, {0, 1, 0}},     // roll lifts the right side
        {{0, 180, 0}, worldForward, {0, 0, -1}},
    };
    for (const Case& c : cases) expectNear(eulerToQuat(c.euler) * c.axis, c.expected);
}

TEST(Math, EulerRoundTripsThroughAQuaternion) {
    for (float x : {0.f, 30.f, 80.f, 280.f, 350.f})
        for (float y : {0.f, 45.f, 179.f, 270.f, 359.f})
            for (float z : {0.f, 20.f, 340.f}) {
                const Quat q = eulerToQuat({x, y, z});
                const Vec3 back = quatToEuler(q);
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(back[i], 0.0f);
                    EXPECT_LT(back[i], 360.0f);
                }
                // A quaternion and its negative are the same rotation, so the dot product may be 1
                // or -1.
                EXPECT_NEAR(std::abs(glm::dot(q, eulerToQuat(back))), 1.0f, 1e-5f) << x << " " << y << " " << z;
                // Between 90 and 270 a pitch can come back as another triple for the same
                // rotation: (100, 0, 0) equals (80, 180, 180).
                if (x < 90 || x > 270) expectSameAngles(back, {x, y, z});
            }
}

TEST(Math, LookRotationAlongRightIsAYawOfNinety) {
    expectSameAngles(quatToEuler(lookRotation({1, 0, 0}, worldUp)), {0, 90, 0});
}

TEST(Math, RotateTowardsTurnsByAtMostTheAngle) {
    const Vec3 turned = rotateTowards(worldForward, worldRight, glm::radians(10.0f));
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(turned, worldForward))), 10.0f, 1e-3f);
    // The target has length 5 but the same direction, so the result must stay the unit forward
    // vector.
    expectNear(rotateTowards(worldForward, {0, 0, 5}, 0.1f), worldForward);
    // The axes are about 1.57 radians apart, so a limit of 3 must stop at the target and not turn
    // past it.
    expectNear(rotateTowards(worldForward, worldRight, 3.0f), worldRight);
}

TEST(Math, PingPongAndShortWayAngles) {
    EXPECT_FLOAT_EQ(pingPong(0.25f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(pingPong(1.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(pingPong(2.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(lerpAngle(-25.0f, 25.0f, 0.5f), 0.0f);
    // The short way from 350 to 10 is +20, and half of it gives 360: the result is not wrapped to
    // 0.
    EXPECT_FLOAT_EQ(lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
}

TEST(Random, IntegersExcludeTheUpperBoundAndFloatsIncludeBoth) {
    Random random(7);
    // Staying in range is not enough: 1 and 4 must both turn up, or a generator stuck in the
    // middle would pass.
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        const int n = random.rangeInt(1, 5);
        ASSERT_GE(n, 1);
        ASSERT_LT(n, 5);
        sawLow |= n == 1;
        sawHigh |= n == 4;
        const float f = random.rangeFloat(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.rangeInt(0, 1000), b.rangeInt(0, 1000));
}

}  // namespace
}  // namespace cw
