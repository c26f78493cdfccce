// Piranha: target choice, eating, paralysis by the stingray, the jaw.
#include <gmock/gmock.h>

#include "tank/pirnaha.h"
#include "tank_fixture.h"

namespace tank::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Piranha : public TankWorld {
protected:
    Piranha() {
        GameObject& original = makeTemplate("pir1", "piranha");
        original.add<cw::SoundSource>();
        auto& hunter = original.add<pirnaha>();
        hunter.chompSound = {"chompSound", "sounds/chompSound"};
        original.addChild(std::make_unique<GameObject>("jaw"));
        piranhaTemplate = &original;
    }

    pirnaha& spawnPiranha(Vec3 at = {0, 10, 0}) { return *spawn(*piranhaTemplate, at).get<pirnaha>(); }
    // A fish far from everything else of the fixture, with no collider: it only counts as prey.
    GameObject& prey(Vec3 at) {
        GameObject& fish = scene().createObject("fish");
        fish.setTag("fish");
        fish.setPosition(at);
        return fish;
    }

    GameObject* piranhaTemplate = nullptr;
};

// The jaw's turn about its own x axis in degrees, read from where its forward axis points (Euler
// angles read back would fold pitches above 90 degrees).
float jawPitch(const GameObject& jaw) {
    const Vec3 f = jaw.localRotation() * cw::worldForward;
    return glm::degrees(std::atan2(-f.y, f.z));
}

TEST_F(Piranha, ChoosesTheNearestFishAndAfterItsTargetIsGoneTheNearestAgain) {
    pirnaha& hunter = spawnPiranha();
    hunter.cancelCall("chooseFish");
    GameObject& ahead = prey({0, 10, 5});
    GameObject& nearest = prey({3, 10, 0});
    prey({0, 18, 0});
    GameObject& alsoNearest = prey({-3, 10, 0});  // equally near, later in scene order

    hunter.chooseFish();
    EXPECT_EQ(hunter.targetFish.get(), &nearest);
    EXPECT_FLOAT_EQ(hunter.distToSupper, 3.0f);

    // A live target is kept even when a nearer fish comes.
    GameObject& closer = prey({0, 10, 1});
    hunter.chooseFish();
    EXPECT_EQ(hunter.targetFish.get(), &nearest);

    // The target is eaten by another piranha: the nearest fish left is taken, however far it is
    // compared with the old target (it used to wait for one nearer than 3, which might never come).
    scene().destroyNow(nearest);
    scene().destroyNow(closer);
    scene().destroyNow(alsoNearest);
    hunter.chooseFish();
    EXPECT_EQ(hunter.targetFish.get(), &ahead);
    EXPECT_FLOAT_EQ(hunter.distToSupper, 5.0f);
}

// A check in the frame of a meal: the eaten fish stays in the look-ups until the end of the frame,
// but it is nobody's next target, neither kept nor chosen.
TEST_F(Piranha, AFishEatenInThisFrameIsNeitherKeptNorChosen) {
    pirnaha& hunter = spawnPiranha();
    hunter.cancelCall("chooseFish");
    GameObject& meal = prey({0, 10, 1});
    GameObject& next = prey({0, 10, 6});
    hunter.chooseFish();
    ASSERT_EQ(hunter.targetFish.get(), &meal);

    scene().destroyAtEndOfFrame(meal);
    hunter.chooseFish();
    EXPECT_EQ(hunter.targetFish.get(), &next);
    EXPECT_FLOAT_EQ(hunter.distToSupper, 6.0f);
}

TEST_F(Piranha, ItsRepeatingChoiceFirstRunsWithinPointThreeSecondsThenSteersToTheTarget) {
    pirnaha& hunter = spawnPiranha();
    GameObject& fish = prey({0, 10, -20});  // straight behind it
    steps(15);  // 0.3 s
    ASSERT_EQ(hunter.targetFish.get(), &fish);
    steps(60);
    // Turned round at up to 10 rad/s and swimming toward the fish, never faster than 8 plus a push.
    EXPECT_LT(hunter.object().forward().z, -0.99f);
    EXPECT_LT(hunter.object().position().z, 10.0f);
    EXPECT_LE(hunter.object().get<cw::Body>()->speed(), hunter.maxSpeed + 2.0f + 1e-3f);
}

TEST_F(Piranha, EatingAnotherFishChompsResetsTheLimitAndKeepsTheChase) {
    pirnaha& hunter = spawnPiranha();
    GameObject& target = prey({30, 10, 0});
    steps(15);
    ASSERT_EQ(hunter.targetFish.get(), &target);
    sounds();

    GameObject& snack = ball("fish9(Clone)", "fish", hunter.object().position() + Vec3(0, 0, 0.8f));
    const cw::ObjectId snackId = snack.id();
    steps(1);
    EXPECT_FALSE(exists(snackId));
    EXPECT_FLOAT_EQ(hunter.distToSupper, pirnaha::noLimit);
    EXPECT_EQ(hunter.targetFish.get(), &target);
    EXPECT_THAT(sounds(), ElementsAre("chompSound"));
}

TEST_F(Piranha, AStingrayParalysesItForTenToTwentySecondsWhileTheJawGoesOn) {
    pirnaha& hunter = spawnPiranha();
    GameObject& self = hunter.object();
    cw::Body& body = *self.get<cw::Body>();
    GameObject& fish = prey({20, 10, 0});
    steps(15);
    ASSERT_EQ(hunter.targetFish.get(), &fish);

    GameObject& ray = ball("stingray(Clone)", "stingray", self.position() + Vec3(0, -0.9f, 0));
    ray.get<cw::Body>()->setMass(1000.0f);
    steps(1);
    ASSERT_TRUE(hunter.paralyzed);
    EXPECT_EQ(body.velocity(), Vec3(0.0f));
    const double touched = now();
    scene().destroyNow(ray);

    const Quat heading = self.rotation();
    const Vec3 where = self.position();
    float lowestJaw = 360.0f, highestJaw = 0.0f;
    while (hunter.paralyzed && now() - touched < 21.0) {
        steps(1);
        const float jaw = jawPitch(*self.child("jaw"));
        lowestJaw = std::min(lowestJaw, jaw);
        highestJaw = std::max(highestJaw, jaw);
        if (hunter.paralyzed) {
            ASSERT_EQ(self.rotation(), heading) << "steered while paralysed";
            ASSERT_EQ(self.position(), where) << "pushed while paralysed";
        }
    }
    EXPECT_FALSE(hunter.paralyzed);
    EXPECT_GE(now() - touched, 10.0 - 0.02);
    EXPECT_LE(now() - touched, 20.0 + 0.02);
    EXPECT_NEAR(lowestJaw, pirnaha::jawShut, 2.0f);
    EXPECT_NEAR(highestJaw, pirnaha::jawOpen, 2.0f);

    // It swims on with its old target.
    steps(50);
    EXPECT_GT(glm::dot(self.forward(), glm::normalize(fish.position() - self.position())), 0.99f);
    EXPECT_GT(body.speed(), 1.0f);
}

TEST_F(Piranha, ANewStingrayTouchRestartsTheParalysis) {
    pirnaha& hunter = spawnPiranha();
    GameObject& ray = scene().createObject("stingray(Clone)");
    ray.setTag("stingray");
    hunter.onContact(ray);
    const double first = now();
    steps(250);  // 5 s
    hunter.onContact(ray);
    while (hunter.paralyzed && now() - first < 30.0) steps(1);
    EXPECT_GE(now() - first, 15.0 - 0.02);
    EXPECT_LE(now() - first, 25.0 + 0.02);
}

TEST_F(Piranha, JawSnapsOnceEveryPointFourSecondsOfGameTime) {
    pirnaha& hunter = spawnPiranha();
    GameObject& jaw = *hunter.object().child("jaw");
    // 1/60 s frames: the jaw is shut at game time 0.4 k and open at 0.4 k + 0.2.
    for (int frame = 1; frame <= 48; ++frame) {
        engine.frame(1.0 / 60.0);
        if (frame % 24 == 0) {
            EXPECT_NEAR(jawPitch(jaw), 80.0f, 0.05f) << "frame " << frame;
        }
        if (frame % 24 == 12) {
            EXPECT_NEAR(jawPitch(jaw), 130.0f, 0.05f) << "frame " << frame;
        }
    }
    EXPECT_THAT(sounds(), IsEmpty());
}

}  // namespace
}  // namespace tank::test
