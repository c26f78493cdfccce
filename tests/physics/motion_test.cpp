// Forces, torques, drag, the spin cap and placement set by code.
#include "physics_scene.h"

namespace cw::test {
namespace {

using Motion = PhysicsScene;

// One body and one push. The name becomes the suffix of the test's name, so it must be unique and
// made of letters and digits.
struct PushCase {
    const char* name;
    float mass;
    float drag;
    bool gravity;
    Vec3 startVelocity;
    Vec3 push;
    Push mode;
    Vec3 expected;  // velocity after one step
};

class Pushes : public PhysicsScene, public ::testing::WithParamInterface<PushCase> {};

// The body first joins the world in a step of its own, so the measured step holds nothing but the
// push, drag and gravity of the case.
TEST_P(Pushes, ChangeVelocityInOneStep) {
    const PushCase c = GetParam();
    GameObject& o = object("body", {0, 0, 0});
    Body& body = o.add<Body>();
    body.setMass(c.mass);
    body.setDrag(c.drag);
    body.setUseGravity(c.gravity);
    body.setVelocity(c.startVelocity);
    steps(1);  // joins the world
    // The joining step already applied drag and gravity; the gravity case, for one, would start at
    // -0.1962 instead of 0.
    body.setVelocity(c.startVelocity);
    const Vec3 start = o.position();

    body.addForce(c.push, c.mode);
    steps(1);

    const Vec3 v = body.velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-5f);
    // The distance must match the new velocity, not the old one: velocity is updated first and
    // position follows from it in the same step.
    const Vec3 moved = o.position() - start;
    EXPECT_NEAR(glm::length(moved - c.expected * float(fixedStepSeconds)), 0.0f, 1e-5f);
}

// A plain force is divided by mass and spread over the step: 10 / 2 * 0.02 = 0.1. A velocityChange
// ignores mass. Drag 1 divides the velocity by 1 + 1 * 0.02 = 1.02. Gravity gives -0.1962 whatever
// the mass, here 3.
INSTANTIATE_TEST_SUITE_P(
    Modes, Pushes,
    ::testing::Values(PushCase{"plainForce", 2.0f, 0.0f, false, {0, 0, 0}, {10, 0, 0}, Push::force, {0.1f, 0, 0}},
                      PushCase{"velocityChange", 2.0f, 0.0f, false, {1, 0, 0}, {0, 3, 0}, Push::velocityChange,
                               {1, 3, 0}},
                      PushCase{"cancelVelocity", 5.0f, 0.0f, false, {2, 1, -1}, {-2, -1, 1}, Push::velocityChange,
                               {0, 0, 0}},
                      PushCase{"drag", 1.0f, 1.0f, false, {1, 0, 0}, {0, 0, 0}, Push::force, {1 / 1.02f, 0, 0}},
                      PushCase{"gravity", 3.0f, 0.0f, true, {0, 0, 0}, {0, 0, 0}, Push::force,
                               {0, -9.81f * 0.02f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Motion, ForceAndTorqueInOwnAxesFollowTheBodysRotation) {
    GameObject& o = object("body", {0, 0, 0});
    Body& body = o.add<Body>();
    body.setUseGravity(false);
    body.setAngularDrag(0.0f);
    body.setMass(2.0f);
    steps(1);

    // Game code turns the body by hand and pushes along its nose in the same step.
    const Quat turned = eulerToQuat({0, 90, 0});
    // No step runs between this turn and the pushes, so they must use the rotation just set and
    // not the one the world last simulated.
    o.setRotation(turned);
    body.addForceInOwnAxes({0, 0, 100});
    body.addTorqueInOwnAxes({0.5f, 0, 0}, Push::velocityChange);
    steps(1);

    const Vec3 nose = turned * worldForward;  // +x
    EXPECT_NEAR(glm::length(body.velocity() - nose * (100 * 0.02f / 2.0f)), 0.0f, 1e-5f);
    // A quarter turn about y carries the body's own x axis to world -z, so the expected spin is
    // (0, 0, -0.5).
    EXPECT_NEAR(glm::length(body.angularVelocity() - turned * Vec3{0.5f, 0, 0}), 0.0f, 1e-5f);
}

TEST_F(Motion, GreatestAngularSpeedCapsALargeTorque) {
    GameObject& o = object("body", {0, 0, 0});
    o.add<SphereShape>();
    Body& body = o.add<Body>();
    body.setUseGravity(false);
    body.setAngularDrag(0.0f);
    steps(1);
    // Set after the body has joined, so the new cap must reach a body that is already simulated.
    body.setMaxAngularVelocity(1.0f);

    body.addTorque({0, 1000, 0});
    steps(1);

    EXPECT_NEAR(glm::length(body.angularVelocity()), 1.0f, 1e-5f);
    EXPECT_NEAR(body.angularVelocity().y, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::angle(o.rotation()), 1.0f * 0.02f, 1e-4f);

    // Pushing again at the cap must not exceed it, and with no angular drag the spin stays at 1
    // for the remaining steps.
    body.addTorque({0, 1000, 0});
    steps(10);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 1.0f, 1e-5f);
}

TEST_F(Motion, PlacementSetByCodeMovesTheBodyAndKeepsItsVelocity) {
    GameObject& o = ball("ball", {0, 0, 0});
    Body& body = o.get<Body>() ? *o.get<Body>() : o.add<Body>();
    body.setVelocity({1, 0, 0});
    steps(5);

    // The ball has drifted to x = 0.1 by now. The new placement replaces that, and one step at 1
    // m/s adds 0.02, hence 10.02 below.
    o.setPosition({10, 5, 0});
    o.setRotation(eulerToQuat({0, 45, 0}));
    steps(1);

    EXPECT_NEAR(glm::length(o.position() - Vec3{10.02f, 5, 0}), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(body.velocity() - Vec3{1, 0, 0}), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::dot(o.rotation(), eulerToQuat({0, 45, 0})), 1.0f, 1e-6f);
}

TEST_F(Motion, RescaledObjectGetsReshapedCollider) {
    GameObject& floor = box("floor", {0, 0, 0}, {20, 1, 20});
    Recorder& floorEvents = recorder(floor);
    // The ball's underside is at 0.51 and the floor's top at 0.5. Bullet can keep contact points
    // for shapes a small gap apart, so this checks that nearness alone raises no event.
    GameObject& puffer = ball("puffer", {0, 1.01f, 0});  // radius 0.5: near the floor, not on it
    steps(5);
    EXPECT_TRUE(floorEvents.contacts.empty());

    // The centre stays at 1.01, so the underside drops to 0.01, about half a metre into the floor.
    // Only a collider rebuilt from the new scale can report it.
    puffer.setLocalScale(Vec3{2.0f});  // radius 1: reaches into the floor
    steps(1);
    EXPECT_EQ(floorEvents.contacts, std::vector<std::string>{"puffer"});
}

}  // namespace
}  // namespace cw::test
