// Crowd bodies that nothing could touch drift outside Bullet's world; they must move as they would in
// it and meet everything a rule needs (still scenery, a body coming at them, scenery put next to them
// by code, an object made on top of them) in the same step as before.
#include "physics_scene.h"

namespace cw::test {
namespace {

// A swimmer as the tank's fish are made: a capsule along its nose, no gravity, drag.
GameObject& swimmer(Scene& scene, Vec3 at, bool crowd) {
    GameObject& o = scene.createObject("swimmer");
    o.setPosition(at);
    auto& capsule = o.add<CapsuleShape>();
    capsule.setRadius(0.4f);
    capsule.setHeight(2.0f);
    capsule.setDirection(2);
    Body& body = o.add<Body>();
    body.setUseGravity(false);
    body.setDrag(1.0f);
    body.setAngularDrag(2.0f);
    body.setInCrowd(crowd);
    return o;
}

// One step of a fish's swim: a push along the nose and a turn toward `target`.
void swim(GameObject& o, Vec3 target) {
    o.get<Body>()->addForce(o.forward() * 100.0f);
    o.setRotation(lookRotation(rotateTowards(o.forward(), target - o.position(), 0.05f), worldUp));
}

// The same little world twice, the swimmer in the crowd in one and not in the other.
class Twins : public ::testing::Test {
protected:
    struct Tank : PhysicsTank {
        GameObject* fish = nullptr;
        int firstContactStep = -1;
        int stepsDone = 0;
        void step() {
            steps(1);
            ++stepsDone;
            if (firstContactStep < 0 && !recorder(*fish).contacts.empty()) firstContactStep = stepsDone;
        }
    };
    Tank crowd, plain;

    template <class Build>
    void build(Build&& each) {
        for (Tank* t : {&crowd, &plain}) each(*t, t == &crowd);
    }
    void expectSamePlace(float tolerance) {
        EXPECT_LT(glm::distance(crowd.fish->position(), plain.fish->position()), tolerance);
        EXPECT_LT(glm::distance(crowd.fish->get<Body>()->velocity(), plain.fish->get<Body>()->velocity()), tolerance);
    }
};

TEST_F(Twins, ACrowdBodyInOpenWaterDriftsAndMovesAsInTheWorld) {
    build([](Tank& t, bool inCrowd) { t.fish = &swimmer(t.scene(), {0, 0, 0}, inCrowd); });
    for (int i = 0; i < 200; ++i) {
        for (Tank* t : {&crowd, &plain}) {
            swim(*t->fish, {20, 5, -10});
            t->step();
        }
        if (i == 0) {
            EXPECT_EQ(crowd.world.driftingBodyCount(), 1u);
            EXPECT_EQ(plain.world.driftingBodyCount(), 0u);
        }
    }
    EXPECT_TRUE(crowd.world.isSimulated(*crowd.fish->get<Body>()));
    EXPECT_GT(glm::length(crowd.fish->position()), 10.0f);  // it got somewhere
    expectSamePlace(1e-3f);
}

TEST_F(Twins, ADriftingBodyMeetsStillSceneryInTheSameStepAndLeavesTheWorldAgainOnceFar) {
    build([](Tank& t, bool inCrowd) {
        t.fish = &swimmer(t.scene(), {0, 0, 0}, inCrowd);
        t.fish->setRotation(lookRotation({1, 0, 0}, worldUp));
        t.box("glass", {12, 0, 0}, {0.2f, 20, 20});
        t.recorder(*t.fish).onEvent = [](GameObject& self, GameObject&) {
            self.setRotation(lookRotation({-1, 0, 0}, worldUp));  // turns back at the glass
        };
    });
    for (int i = 0; i < 300; ++i)
        for (Tank* t : {&crowd, &plain}) {
            t->fish->get<Body>()->addForce(t->fish->forward() * 100.0f);
            t->step();
        }
    ASSERT_GT(plain.firstContactStep, 0);
    EXPECT_EQ(crowd.firstContactStep, plain.firstContactStep);
    EXPECT_EQ(crowd.recorder(*crowd.fish).contacts.size(), plain.recorder(*plain.fish).contacts.size());
    // Joining late, the fish's pair with the glass has its two sides the other way round, and Bullet's
    // contact points differ in the last bits: the bounce is the same to a centimetre or two.
    expectSamePlace(0.05f);
    EXPECT_LT(crowd.fish->position().x, 0.0f);  // far back from the glass
    EXPECT_EQ(crowd.world.driftingBodyCount(), 1u);
}

TEST_F(Twins, ADriftingBodyIsMetByABodyComingAtIt) {
    build([](Tank& t, bool inCrowd) {
        t.fish = &swimmer(t.scene(), {0, 0, 0}, inCrowd);
        GameObject& ball = t.ball("ball", {-20, 0, 0});
        ball.get<Body>()->setVelocity({15, 0, 0});
        t.recorder(ball);
    });
    for (int i = 0; i < 120; ++i)
        for (Tank* t : {&crowd, &plain}) t->step();
    ASSERT_GT(plain.firstContactStep, 0);
    EXPECT_EQ(crowd.firstContactStep, plain.firstContactStep);
    EXPECT_GT(glm::length(crowd.fish->get<Body>()->velocity()), 1.0f);  // pushed
    expectSamePlace(1e-3f);
}

TEST_F(Twins, SceneryPutNextToADriftingBodyAndAnObjectMadeOnItAreMetInTheNextStep) {
    build([](Tank& t, bool inCrowd) {
        t.fish = &swimmer(t.scene(), {0, 0, 0}, inCrowd);
        t.box("rock", {30, 0, 0}, {1, 1, 1});
    });
    for (Tank* t : {&crowd, &plain}) {
        t->step();
        t->scene().findByName("rock")->setPosition({0.9f, 0, 0});
        t->step();
    }
    EXPECT_EQ(crowd.recorder(*crowd.fish).contacts, std::vector<std::string>{"rock"});
    EXPECT_EQ(crowd.firstContactStep, plain.firstContactStep);

    for (Tank* t : {&crowd, &plain}) {
        t->scene().destroyNow(*t->scene().findByName("rock"));
        for (int i = 0; i < 20; ++i) t->step();  // the fish drifts again
        t->box("shell", t->fish->position() + Vec3(0, 0.3f, 0), {0.5f, 0.5f, 0.5f});
        t->step();
    }
    EXPECT_EQ(crowd.recorder(*crowd.fish).contacts, (std::vector<std::string>{"rock", "shell"}));
    EXPECT_EQ(plain.recorder(*plain.fish).contacts, (std::vector<std::string>{"rock", "shell"}));
}

using Drift = PhysicsScene;

TEST_F(Drift, ADriftingBodyThatGoesAwayAndComesBackKeepsItsVelocity) {
    GameObject& fish = swimmer(scene(), {0, 0, 0}, true);
    Body& body = *fish.get<Body>();
    steps(1);
    body.setVelocity({1, 0, 0});
    steps(1);
    ASSERT_EQ(world.driftingBodyCount(), 1u);
    fish.setActive(false);
    steps(1);
    EXPECT_FALSE(world.isSimulated(body));
    EXPECT_EQ(world.driftingBodyCount(), 0u);
    fish.setActive(true);
    steps(1);
    EXPECT_EQ(world.driftingBodyCount(), 1u);
    EXPECT_GT(body.velocity().x, 0.9f);
    scene().destroyNow(fish);
    steps(1);
    EXPECT_EQ(world.driftingBodyCount(), 0u);
    EXPECT_EQ(world.simulatedBodyCount(), 0u);
}

}  // namespace
}  // namespace cw::test
