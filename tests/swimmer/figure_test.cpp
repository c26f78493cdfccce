// The figure's decoration on the game clock: the diver's scissor kick and the propeller's spin.
#include "swimmer_fixture.h"

namespace swimmer::test {
namespace {

void expectLegs(SwimmerWorld& world, float leftDegrees) {
    expectSameRotation(world.object("leftLeg").localRotation(), cw::eulerToQuat({leftDegrees, 0, 0}));
    expectSameRotation(world.object("rightLeg").localRotation(), cw::eulerToQuat({-leftDegrees, 0, 0}));
}

// Frames of 1/60 s: 21 frames are 0.35 s, half a sweep.
TEST(DiverKick, LegsSweepOppositeAsATriangleWaveAndHoldWhilePaused) {
    SwimmerWorld world;
    expectLegs(world, -25.0f);  // game time 0: left -25, right +25
    world.frame(21);
    expectLegs(world, 0.0f);
    world.frame(21);
    expectLegs(world, 25.0f);  // 0.7 s: swapped

    world.engine().clock().setTimeScale(0.0f);
    world.frame(30);
    expectLegs(world, 25.0f);
    world.engine().clock().setTimeScale(1.0f);

    world.frame(10);  // 0.7 + 1/6 s: on the way back
    expectLegs(world, 25.0f - 50.0f * (10.0f / 60.0f) / 0.7f);
    world.frame(32);
    expectLegs(world, -25.0f);  // 1.4 s: a full kick
}

// The propeller's own z is the swimmer's right; it turns about that axis, never about the parent's.
TEST(PropellerSpin, TurnsAThousandDegreesASecondAboutItsOwnZAndStandsStillPaused) {
    SwimmerWorld world;
    cw::GameObject& prop = world.object("propeller");
    const Quat start = prop.localRotation();
    auto turnedBy = [&](float degrees) { return start * glm::angleAxis(glm::radians(degrees), cw::worldForward); };

    world.frame();
    expectSameRotation(prop.localRotation(), turnedBy(1000.0f / 60.0f));
    world.frame(59);
    expectSameRotation(prop.localRotation(), turnedBy(1000.0f), 1e-3f);
    expectNear(prop.localRotation() * cw::worldForward, start * cw::worldForward);

    world.engine().clock().setTimeScale(0.0f);
    const Quat paused = prop.localRotation();
    world.frame(30);
    expectSameRotation(prop.localRotation(), paused);
}

}  // namespace
}  // namespace swimmer::test
