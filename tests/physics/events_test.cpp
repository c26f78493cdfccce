// Contact and trigger events: one per pair that begins to touch, on both sides, after the step.
#include "physics_scene.h"

namespace cw::test {
namespace {

using Events = PhysicsScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Recorder adds one name per event, so the exact lists prove that an event comes when a pair
// starts to touch, not for each step it stays touching. The fall takes about 32 of the 150 steps,
// and the rest leaves over 100 steps in which a repeated event would show.
TEST_F(Events, DroppedBodyRaisesOneContactOnEachSideAndNoneWhileResting) {
    GameObject& floor = box("floor", {0, 0, 0}, {20, 1, 20});
    GameObject& ball = this->ball("ball", {0, 3, 0}, 0.5f, true);
    Recorder& floorEvents = recorder(floor);
    Recorder& ballEvents = recorder(ball);

    steps(150);  // falls for about 0.6 s, then rests

    EXPECT_THAT(ballEvents.contacts, ElementsAre("floor"));
    EXPECT_THAT(floorEvents.contacts, ElementsAre("ball"));
    EXPECT_THAT(ballEvents.triggers, IsEmpty());
    // The floor's top is at 0.5 and the ball's radius is 0.5, so the centre comes to rest at 1.0.
    EXPECT_NEAR(ball.position().y, 1.0f, 0.05f);
    EXPECT_LT(ball.get<Body>()->speed(), 0.05f);
}

// Ball and gate overlap while the ball's centre is between x = -1.5 and 1.5. At 10 m/s and 0.02 s
// a step the ball moves 0.2 m a step, so the overlap lasts about 15 steps and must still give a
// single event on each side.
TEST_F(Events, BodyPassesThroughTriggerOnceWithoutSlowingOrTurning) {
    GameObject& gate = box("gate", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& ball = this->ball("ball", {-5, 0, 0});
    Body& body = *ball.get<Body>();
    body.setVelocity({10, 0, 0});
    Recorder& gateEvents = recorder(gate);
    Recorder& ballEvents = recorder(ball);

    steps(100);  // 2 s: from x = -5 to x = 15, through the gate

    EXPECT_THAT(gateEvents.triggers, ElementsAre("ball"));
    EXPECT_THAT(ballEvents.triggers, ElementsAre("gate"));
    EXPECT_THAT(ballEvents.contacts, IsEmpty());
    // The ball has no gravity and a trigger must not push back, so the velocity has to come out as
    // it went in.
    EXPECT_FLOAT_EQ(body.velocity().x, 10.0f);
    EXPECT_FLOAT_EQ(body.velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(body.velocity().z, 0.0f);
    EXPECT_NEAR(ball.position().x, 15.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ball.position().y, 0.0f);
}

TEST_F(Events, SwitchedOffColliderTouchesNothingUntilSwitchedOn) {
    GameObject& floor = box("floor", {0, 0, 0}, {20, 1, 20});
    Collider& floorCollider = *floor.get<Collider>();
    // Switched off before the first step, so the floor plays no part in the first fall. In 50
    // steps the ball drops about 5 m, from 3 to about -2, well below the floor's underside at
    // -0.5.
    floorCollider.setEnabled(false);
    GameObject& ball = this->ball("ball", {0, 3, 0}, 0.5f, true);
    Recorder& ballEvents = recorder(ball);

    steps(50);
    EXPECT_THAT(ballEvents.contacts, IsEmpty());
    EXPECT_LT(ball.position().y, -1.0f);  // fell through

    floorCollider.setEnabled(true);
    ball.setPosition({0, 3, 0});
    // Placing an object by code keeps its velocity, which after 1 s of falling is nearly 10 m/s
    // downward. Zeroing it makes this an ordinary drop from y = 3.
    ball.get<Body>()->setVelocity({0, 0, 0});
    steps(100);
    EXPECT_THAT(ballEvents.contacts, ElementsAre("floor"));
    EXPECT_NEAR(ball.position().y, 1.0f, 0.05f);

    // Off while touching, then on again: the pair begins anew.
    floorCollider.setEnabled(false);
    // The step between off and on matters: the world has to run once without the collider for the
    // pair to end. The ball sinks only a few millimetres meanwhile, and the next line puts it back
    // at touching height.
    steps(1);
    ball.setPosition({0, 1, 0});
    floorCollider.setEnabled(true);
    steps(5);
    EXPECT_THAT(ballEvents.contacts, ElementsAre("floor", "floor"));
}

// Which kinds of parts meet, and as what. Each row starts with the two overlapping.
enum class Part { dynamic, crowd, kinematic, bodyTrigger, staticSolid, staticTrigger };  // crowd: dynamic, inCrowd
// What both sides of a pair must record: one contact and no trigger, one trigger and no contact,
// or neither.
enum class Meets { contact, trigger, nothing };

// One row of the rules. The expected result holds for both objects, so a pair needs listing in one
// order only.
struct PairCase {
    Part a;
    Part b;
    Meets expected;
};

class PartPairs : public PhysicsScene, public ::testing::WithParamInterface<PairCase> {
protected:
    // Builds one object of the given kind with a sphere and a Recorder. The two static kinds get
    // no Body; bodyTrigger is an ordinary dynamic body whose collider is a trigger. Gravity is off
    // so that a pair does not fall out of its starting overlap.
    GameObject& part(Part kind, const std::string& name, Vec3 position) {
        GameObject& o = object(name, position);
        if (kind != Part::staticSolid && kind != Part::staticTrigger) {
            Body& b = o.add<Body>();
            b.setUseGravity(false);
            b.setIsKinematic(kind == Part::kinematic);
            b.setInCrowd(kind == Part::crowd);
        }
        o.add<SphereShape>().setIsTrigger(kind == Part::bodyTrigger || kind == Part::staticTrigger);
        recorder(o);
        return o;
    }
};

// The spheres overlap from the start, so the event is due at once; running three steps instead of
// one would also reveal a repeated event. All four lists are compared, so a contact reported as a
// trigger, or an event on one side only, fails the row.
TEST_P(PartPairs, MeetAsExpected) {
    const PairCase c = GetParam();
    GameObject& a = part(c.a, "a", {0, 0, 0});
    GameObject& b = part(c.b, "b", {0.5f, 0, 0});
    steps(3);
    const Recorder& ra = *a.get<Recorder>();
    const Recorder& rb = *b.get<Recorder>();
    const std::vector<std::string> none;
    EXPECT_EQ(ra.contacts, c.expected == Meets::contact ? std::vector<std::string>{"b"} : none);
    EXPECT_EQ(rb.contacts, c.expected == Meets::contact ? std::vector<std::string>{"a"} : none);
    EXPECT_EQ(ra.triggers, c.expected == Meets::trigger ? std::vector<std::string>{"b"} : none);
    EXPECT_EQ(rb.triggers, c.expected == Meets::trigger ? std::vector<std::string>{"a"} : none);
}

// The rows follow three rules. A pair with a trigger collider gives trigger events if at least one
// side has a Body, even a kinematic one. A pair of solid colliders gives contacts if at least one
// side is dynamic. Two crowd bodies ignore each other, though each still meets everything else
// listed here.
INSTANTIATE_TEST_SUITE_P(Rules, PartPairs,
                         ::testing::Values(PairCase{Part::dynamic, Part::dynamic, Meets::contact},
                                           PairCase{Part::dynamic, Part::kinematic, Meets::contact},
                                           PairCase{Part::crowd, Part::crowd, Meets::nothing},
                                           PairCase{Part::crowd, Part::dynamic, Meets::contact},
                                           PairCase{Part::crowd, Part::kinematic, Meets::contact},
                                           PairCase{Part::crowd, Part::staticSolid, Meets::contact},
                                           PairCase{Part::crowd, Part::staticTrigger, Meets::trigger},
                                           PairCase{Part::crowd, Part::bodyTrigger, Meets::trigger},
                                           PairCase{Part::dynamic, Part::staticSolid, Meets::contact},
                                           PairCase{Part::dynamic, Part::staticTrigger, Meets::trigger},
                                           PairCase{Part::kinematic, Part::staticTrigger, Meets::trigger},
                                           PairCase{Part::kinematic, Part::staticSolid, Meets::nothing},
                                           PairCase{Part::kinematic, Part::kinematic, Meets::nothing},
                                           PairCase{Part::bodyTrigger, Part::staticSolid, Meets::trigger},
                                           PairCase{Part::bodyTrigger, Part::staticTrigger, Meets::trigger},
                                           PairCase{Part::bodyTrigger, Part::bodyTrigger, Meets::trigger},
                                           PairCase{Part::staticSolid, Part::staticTrigger, Meets::nothing},
                                           PairCase{Part::staticTrigger, Part::staticTrigger, Meets::nothing}));

TEST_F(Events, DestroyingTheOtherInAHandlerIsSafeAndEndsItsEvents) {
    GameObject& floor = box("floor", {0, 0, 0}, {20, 1, 20});
    Recorder& floorEvents = recorder(floor);
    // The handler destroys the ball while events of the same step may still be waiting to be
    // delivered, which is the situation under test.
    floorEvents.onEvent = [this](GameObject&, GameObject& other) { scene().destroyNow(other); };
    Recorder& laterFloorBehaviour = floor.add<Recorder>();  // runs after the one that destroys
    // The balls are freed at the end of the frame that destroys them: count their events out here.
    int ballEvents = 0;
    int ballEventsWhileDestroyed = 0;
    for (int i = 0; i < 3; ++i) {
        // The balls stand 2 m apart with a diameter of 1 m, so they never touch each other and
        // each has only the floor or the zone to meet.
        recorder(ball("ball" + std::to_string(i), {i * 2.0f, 2, 0}, 0.5f, true)).onEvent =
            [&](GameObject& self, GameObject& other) {
                ++ballEvents;
                ballEventsWhileDestroyed += self.destroyed() || other.destroyed();
            };
    }
    // The middle ball also touches a trigger in the same step it lands: no event once it is gone.
    GameObject& zone = box("zone", {2, 1, 0}, {1, 1, 1}, true);
    Recorder& zoneEvents = recorder(zone);
    zoneEvents.onEvent = [this](GameObject&, GameObject& other) { scene().destroyNow(other); };

    steps(60);

    // Whichever of the floor and the zone hears of a ball first destroys it, so the two lists
    // together hold each ball once. A sum above 3 would mean an event for a ball already gone.
    EXPECT_EQ(floorEvents.contacts.size() + zoneEvents.triggers.size(), 3u);
    EXPECT_EQ(ballEventsWhileDestroyed, 0);
    // An upper bound only: a ball may be destroyed by the other side's handler before its own
    // handler gets a turn.
    EXPECT_LE(ballEvents, 3);
    EXPECT_EQ(floorEvents.eventsWhileDestroyed + zoneEvents.eventsWhileDestroyed, 0);
    // Both recorders sit on the floor, and the first destroys the ball, so the same event must not
    // go on to the second.
    EXPECT_THAT(laterFloorBehaviour.contacts, IsEmpty());
    // The floor and the zone remain. Neither has a Body, which is why the simulated count below is
    // zero.
    EXPECT_EQ(scene().objectCount(), 2u);
    EXPECT_EQ(world.simulatedBodyCount(), 0u);
}

// Turns its kinematic body about its own y axis by turnTo, like a tumbling hoop.
class Spinner : public BehaviourOf<Spinner> {
public:
    static constexpr const char* kind = "spinner";
    static void describe(BehaviourTypeBuilder<Spinner>&) {}
    float degreesPerSecond = 90.0f;
    void onFixedStep() override {
        // At 90 degrees per second a step of 0.02 s turns 1.8 degrees, so 50 steps make a quarter
        // turn.
        const float step = degreesPerSecond * float(fixedStepSeconds);
        // Multiplying on the right applies the turn in the body's own axes. Each target starts
        // from the rotation reached so far, so the turns add up only if every step completes the
        // previous one.
        object().get<Body>()->turnTo(object().rotation() * eulerToQuat({0, step, 0}));
    }
};

TEST_F(Events, KinematicBodyTurnedToARotationTurnsAndTriggers) {
    GameObject& arm = object("arm", {0, 0, 0});
    arm.add<Body>().setIsKinematic(true);
    arm.add<BoxShape>().setSize({6, 0.2f, 0.2f});
    arm.add<Spinner>();
    Recorder& armEvents = recorder(arm);
    // The arm reaches 3 m to each side and the gate spans z = 2.25 to 2.75. The arm's -x end
    // swings toward +z and enters the gate about 9 degrees before the quarter turn is complete, so
    // the event falls in the last few steps.
    GameObject& gate = box("gate", {0, 0, 2.5f}, {0.5f, 0.5f, 0.5f}, true);
    Recorder& gateEvents = recorder(gate);

    steps(50);  // 90 degrees: one end of the arm sweeps through the gate

    EXPECT_NEAR(glm::dot(arm.right(), Vec3{0, 0, -1}), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(arm.position()), 0.0f, 1e-5f);
    EXPECT_THAT(armEvents.triggers, ElementsAre("gate"));
    EXPECT_THAT(gateEvents.triggers, ElementsAre("arm"));
}

TEST_F(Events, SweepingKinematicBodyPushesDynamicBody) {
    GameObject& arm = object("arm", {0, 0, 0});
    arm.add<Body>().setIsKinematic(true);
    arm.add<BoxShape>().setSize({6, 0.2f, 0.2f});
    arm.add<Spinner>();
    // The ball starts 0.2 m clear of the arm's side, on the side its +x end swings toward, so the
    // contact comes from the arm's motion and not from an overlap at the start.
    GameObject& ball = this->ball("ball", {2.5f, 0, -0.6f}, 0.3f);
    Recorder& ballEvents = recorder(ball);

    steps(30);

    EXPECT_THAT(ballEvents.contacts, ElementsAre("arm"));
    EXPECT_GT(ball.get<Body>()->speed(), 1.0f);  // the arm's tip moves at about 4 m/s
}

}  // namespace
}  // namespace cw::test
