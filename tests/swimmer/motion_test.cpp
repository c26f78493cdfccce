// The controller's fixed-step motion: steering by tilt and joystick, the forward push and the drift
// cancel, and the orientation following the desired angles.
#include "swimmer_fixture.h"

namespace swimmer::test {
namespace {

constexpr Vec3 level = cw::Input::levelAcceleration;

struct SteeringCase {
    const char* name;
    Vec3 acceleration;
    Vec3 desiredBefore;  // pitch, yaw, roll
    int steps;
    Vec3 desiredAfter;
    Vec3 accelerator;    // steer, climb, 0
};

void PrintTo(const SteeringCase& c, std::ostream* os) { *os << c.name; }

class Steering : public ::testing::TestWithParam<SteeringCase> {};

// Idle (no travel), sensitivity 10: after every step the swimmer is turned exactly to the desired
// angles, which follow the tilt by plain arithmetic on the numbers.
TEST_P(Steering, TiltSetsDesiredAnglesAndTheSwimmerFollowsEveryStep) {
    const SteeringCase& c = GetParam();
    SwimmerWorld world;
    menu& controller = world.controller();
    controller.myShipDesiredRot = c.desiredBefore;
    world.tilt(c.acceleration);
    for (int i = 0; i < c.steps; ++i) {
        world.step();
        expectSameRotation(world.swimmer().rotation(), cw::eulerToQuat(controller.myShipDesiredRot));
    }
    expectNear(controller.myShipDesiredRot, c.desiredAfter, 1e-3f);
    expectNear(controller.accelerator, c.accelerator);
}

INSTANTIATE_TEST_SUITE_P(
    Swimmer, Steering,
    ::testing::Values(
        // Level, whatever z: yaw holds, roll and pitch lose a fifth of what remains per step.
        SteeringCase{"levelOneStep", level, {20, 40, -10}, 1, {16, 40, -8}, {0, 0, 0}},
        SteeringCase{"levelFaceUpTwoSteps", {0, -0.5f, 0.3f}, {20, 40, -10}, 2, {12.8f, 40, -6.4f}, {0, 0, 0}},
        // x 0.9 is steer 2.7, limited to 1.5: 3 degrees of yaw a step, roll heading for -30.
        SteeringCase{"rightOneStep", {0.9f, -0.5f, -0.87f}, {0, 40, 0}, 1, {0, 43, -6}, {1.5f, 0, 0}},
        // Yaw turns past 360 and is kept in [0, 360) (40 + 450 is 130); roll and pitch reach their targets.
        SteeringCase{"rightLong", {0.9f, -0.5f, -0.87f}, {0, 40, 0}, 150, {0, 130, -30}, {1.5f, 0, 0}},
        // Climb (0.2 + 0.5) x 3 = 2.1 is limited to 1.3: pitch heads for 78, nose down; 40 - 450 is 310.
        SteeringCase{"leftAndDown", {-0.9f, 0.2f, -0.5f}, {0, 40, 0}, 150, {78, 310, 30}, {-1.5f, 1.3f, 0}},
        SteeringCase{"gentleUp", {0.1f, -0.6f, -0.8f}, {0, 0, 0}, 1, {-3.6f, 0.6f, -1.2f}, {0.3f, -0.3f, 0}},
        // A gentle steer across north: 359.8 + 0.6 wraps to 0.4 instead of growing without end.
        SteeringCase{"gentleAcrossNorth", {0.1f, -0.6f, -0.8f}, {0, 359.8f, 0}, 1, {-3.6f, 0.4f, -1.2f},
                     {0.3f, -0.3f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// One joystick gesture while the device is tilted hard right: held, the stick alone steers (a touch
// without a drag is steer 0 and climb 0); released, the very next step reads the tilt again.
TEST(SwimmerSteering, HeldJoystickOverridesTiltAndReleaseHandsBackToTilt) {
    SwimmerWorld world(160.0f);
    menu& controller = world.controller();
    world.showJoystick();
    world.tilt({0.9f, -0.5f, -0.87f});
    const float yaw = controller.myShipDesiredRot.y;

    world.pointer(cw::PointerPhase::down, {400, 300});
    world.step();
    expectNear(controller.accelerator, {0, 0, 0});
    EXPECT_FLOAT_EQ(controller.myShipDesiredRot.y, yaw);

    // Half an inch right and a quarter inch up: steer 0.5 (1 degree a step), climb -0.25 (nose up).
    world.pointer(cw::PointerPhase::drag, {480, 340});
    world.step();
    expectNear(controller.accelerator, {0.5f, -0.25f, 0});
    EXPECT_NEAR(controller.myShipDesiredRot.y, yaw + 1.0f, tolerance);
    EXPECT_LT(controller.myShipDesiredRot.x, 0.0f);

    world.pointer(cw::PointerPhase::up, {480, 340});
    world.step();
    expectNear(controller.accelerator, {1.5f, 0, 0});
    EXPECT_NEAR(controller.myShipDesiredRot.y, yaw + 4.0f, tolerance);
}

// The panel is hidden (the game ended) under a held finger, so its up never comes: the swimmer must
// not keep steering by the last deflection.
TEST(SwimmerSteering, JoystickHiddenWhileHeldIsLetGo) {
    SwimmerWorld world;
    menu& controller = world.controller();
    world.showJoystick();
    world.pointer(cw::PointerPhase::down, {400, 300});
    world.pointer(cw::PointerPhase::drag, {560, 300});
    world.step();
    EXPECT_FLOAT_EQ(controller.accelerator.x, 1.0f);

    controller.joystickPanel->setActive(false);
    world.step();
    EXPECT_FALSE(myJoystick::joyActive);
    EXPECT_FLOAT_EQ(myJoystick::joyX, 0.0f);
    EXPECT_FALSE(world.joystick().myJoystickPic->enabled());
    expectNear(controller.accelerator, {0, 0, 0});  // the level tilt
}

// Playing, the body starts every step from rest and gets one step's push along its nose:
// 4000 x 0.02 / 20 = 4 units per second, 0.08 units per step; a sideways drift is gone at once.
TEST(SwimmerTravel, WhilePlayingMovesAlongTheNoseAtOneStepsPush) {
    SwimmerWorld world;
    menu::gameState = menu::playing;
    world.body().setVelocity({0.0f, 3.0f, -7.0f});
    const Vec3 nose = world.swimmer().forward();
    const float speed = world.controller().forwardForce * float(cw::fixedStepSeconds) / world.body().mass();
    ASSERT_FLOAT_EQ(speed, 4.0f);
    Vec3 before = world.swimmer().position();
    for (int i = 0; i < 5; ++i) {
        world.step();
        expectNear(world.body().velocity(), nose * speed);
        expectNear(world.swimmer().position() - before, nose * speed * float(cw::fixedStepSeconds));
        before = world.swimmer().position();
    }
}

class NotPlaying : public ::testing::TestWithParam<int> {};

// Off the game the swimmer still turns with the tilt but stays where it is, even when it was drifting.
TEST_P(NotPlaying, TurnsInPlaceWithoutTravel) {
    SwimmerWorld world;
    const Vec3 start = world.swimmer().position();
    const float yaw = world.controller().myShipDesiredRot.y;
    world.body().setVelocity({1.0f, -2.0f, 3.0f});
    world.tilt({0.9f, -0.5f, -0.87f});
    // Fewer steps than the 0.1 s after which a start request would start a game.
    for (int i = 0; i < 4; ++i) {
        menu::gameState = GetParam();
        world.step();
    }
    expectNear(world.swimmer().position(), start);
    expectNear(world.body().velocity(), {0, 0, 0});
    EXPECT_NEAR(world.controller().myShipDesiredRot.y, yaw + 12.0f, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Swimmer, NotPlaying,
                         ::testing::Values(menu::idle, menu::startRequested, menu::finished));

// A game start puts the swimmer back at its start position, but the desired heading is left alone,
// so at the next step it faces the way it was turned before.
TEST(SwimmerOrientation, NewGameRestoresPositionButKeepsHeading) {
    SwimmerWorld world;
    menu& controller = world.controller();
    const Vec3 startPosition = world.swimmer().position();
    const Quat startRotation = world.swimmer().rotation();
    world.tilt({0.9f, -0.5f, -0.87f});
    world.step(30);  // yaw +90, roll settled at -30
    world.tilt(level);
    world.swimmer().setPosition({-20.0f, 5.0f, 8.0f});
    const float yaw = controller.myShipDesiredRot.y;

    menu::whichGame = menu::freeSwim;
    menu::gameState = menu::startRequested;
    for (int i = 0; i < 60 && menu::gameState != menu::playing; ++i) world.frame();
    ASSERT_EQ(menu::gameState, menu::playing);
    expectNear(world.swimmer().position(), startPosition);
    expectSameRotation(world.swimmer().rotation(), startRotation);
    const Vec3 desired = controller.myShipDesiredRot;
    EXPECT_FLOAT_EQ(desired.y, yaw);

    world.step();
    expectSameRotation(world.swimmer().rotation(), cw::eulerToQuat({desired.x * 0.8f, yaw, desired.z * 0.8f}));
    EXPECT_LT(glm::dot(world.swimmer().forward(), startRotation * cw::worldForward), 0.1f);
}

}  // namespace
}  // namespace swimmer::test
