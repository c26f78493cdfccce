// Fish swimming: swim classes, heading changes on the glass and on arrival, the puffer's swell.
#include <map>

#include "tank/fish_type1.h"
#include "tank_fixture.h"

namespace tank::test {
namespace {

using Fish = TankWorld;

// Finds the class by exact float equality on all three values, so it holds only while a fish still
// carries the class's numbers unchanged. Gives -1 when no class matches.
int swimClassOf(const fishType1& fish) {
    for (int c = 0; c < 4; ++c) {
        const auto& values = fishType1::swimClasses[c];
        if (fish.rotSpeed == values.rotSpeed && fish.maxSpeed == values.maxSpeed &&
            fish.turnInt == values.turnInt)
            return c;
    }
    return -1;
}

// Spawns one copy per seed and tallies the classes. The template named "Puffer" sits among the
// ordinary kinds because the name match is case-sensitive: only lower-case "puffer" is slow.
TEST_F(Fish, SlowKindsAlwaysTakeClassTwoWhileOtherCopiesSpreadOverEveryClass) {
    struct Case {
        const char* templateName;
        bool alwaysSlow;
    };
    const Case cases[] = {{"stingray", true}, {"puffer", true},  {"seahorse", true}, {"jellyfish", true},
                          {"sub", true},      {"fish7", false},  {"nemo", false},    {"Puffer", false}};
    constexpr int seeds = 400;
    for (const Case& c : cases) {
        GameObject& original = makeTemplate(c.templateName, "fish");
        original.add<fishType1>();
        std::map<int, int> perClass;
        for (int seed = 1; seed <= seeds; ++seed) {
            // Reseeding before every spawn ties each copy's draw to its own seed, so the tallies
            // come out the same on every run.
            engine.random().reseed(seed);
            GameObject& copy = spawn(original, {0, 10, 0});
            ++perClass[swimClassOf(*copy.get<fishType1>())];
            scene().destroyNow(copy);
        }
        SCOPED_TRACE(c.templateName);
        if (c.alwaysSlow) {
            // All 400 copies in class 2 leaves none for another class or for -1, so the remaining
            // checks can be skipped.
            EXPECT_EQ(perClass[2], seeds);
            continue;
        }
        // count() is used because indexing with -1 would insert an entry.
        EXPECT_EQ(perClass.count(-1), 0u);
        for (int cls = 0; cls < 4; ++cls) {
            // An even spread is 400 / 4 = 100 copies a class; the band accepts 51 to 149.
            EXPECT_GT(perClass[cls], seeds / 4 - 50) << "class " << cls;
            EXPECT_LT(perClass[cls], seeds / 4 + 50) << "class " << cls;
        }
    }
}

// Both templates have the same tag and component, so the name is the only difference that can set
// the flag.
TEST_F(Fish, OnlyThePufferCopyIsAPufferByName) {
    GameObject& puffer = makeTemplate("puffer", "fish");
    puffer.add<fishType1>();
    GameObject& other = makeTemplate("fish3", "fish");
    other.add<fishType1>();
    EXPECT_TRUE(spawn(puffer, {0, 10, 0}).get<fishType1>()->puffer);
    EXPECT_FALSE(spawn(other, {5, 10, 0}).get<fishType1>()->puffer);
}

TEST_F(Fish, HeadingPointsStayInTheSwimmingVolumeAndChangeOnTheTimer) {
    GameObject& original = makeTemplate("fish1", "fish");
    original.add<fishType1>();
    fishType1& fish = *spawn(original, {0, 10, 0}).get<fishType1>();
    const Vec3 first = fish.headTo;
    // Far from its point, so only the timer changes it.
    fish.object().setPosition(first + Vec3(0, 0, 200));
    // Adding 0.5 makes the cast round to the nearest step: 149.99 becomes 150, not 149. The checks
    // then bracket the timer, with no change two steps before it and a change by one step after
    // it.
    const int stepsToTimer = static_cast<int>(fish.turnInt / cw::fixedStepSeconds + 0.5f);
    steps(stepsToTimer - 2);
    EXPECT_EQ(fish.headTo, first);
    steps(3);
    EXPECT_NE(fish.headTo, first);
    for (const Vec3 p : {first, fish.headTo}) {
        EXPECT_GE(p.x, -49.0f);
        EXPECT_LE(p.x, 49.0f);
        EXPECT_GE(p.y, 3.0f);
        EXPECT_LE(p.y, 30.0f);
        EXPECT_GE(p.z, -20.0f);
        EXPECT_LE(p.z, 20.0f);
    }
}

// The heading is compared around every single step, so a change can be pinned to the step of the
// contact. The fish's own timer must not run out within the 30 steps, or the check for an
// unchanged heading would fail.
TEST_F(Fish, TouchingTheGlassGivesANewHeadingInTheSameStep) {
    GameObject& glass = wall("frontGlass", "tank", {0, 10, 21}, {100, 40, 1});
    GameObject& original = makeTemplate("fish2", "fish");
    original.add<fishType1>();
    GameObject& copy = spawn(original, {0, 10, 19.5f});
    fishType1& fish = *copy.get<fishType1>();
    copy.get<cw::Body>()->setVelocity({0, 0, 5});

    int contactStep = -1;
    // At 5 units a second the fish covers 0.1 a step, so 30 steps allow 3 units, twice the 1.5 to
    // the centre of the glass.
    for (int step = 0; step < 30 && contactStep < 0; ++step) {
        const Vec3 before = fish.headTo;
        const Vec3 velocityBefore = copy.get<cw::Body>()->velocity();
        steps(1);
        // The glass stops the fish: the step it turned its z velocity round is the contact step.
        if (velocityBefore.z > 0.0f && copy.get<cw::Body>()->velocity().z <= 0.0f) {
            contactStep = step;
            EXPECT_NE(fish.headTo, before);
        } else {
            EXPECT_EQ(fish.headTo, before) << "step " << step;
        }
    }
    EXPECT_GE(contactStep, 0) << "the fish never reached the glass";
    EXPECT_LT(copy.position().z, glass.position().z);
}

TEST_F(Fish, AFishAtItsHeadingPointPushesOnAndReAimsOnlyByTheOneIn49Draw) {
    GameObject& original = makeTemplate("fish4", "fish");
    original.add<fishType1>();
    GameObject& copy = spawn(original, {0, 10, 0});
    fishType1& fish = *copy.get<fishType1>();
    cw::Body& body = *copy.get<cw::Body>();
    fish.cancelCall("newHeading");  // the timer is a separate cause, tested above
    fish.headTo = copy.position();

    steps(1);
    // Pushed on along its nose: 100 x 0.02 s on a mass of 1.
    EXPECT_NEAR(glm::dot(body.velocity(), copy.forward()), 2.0f, 1e-3f);

    // With a 1 in 49 chance a step, 4900 steps give 100 new headings on average. The standard
    // deviation is about 10, so the limits 60 and 145 lie some four deviations out.
    constexpr int held = 4900;
    int newHeadings = 0;
    for (int i = 0; i < held; ++i) {
        const Vec3 point = copy.position();
        // Putting the point back on the fish each pass also undoes a heading drawn in the pass
        // before, so every step is a separate draw.
        fish.headTo = point;
        steps(1);
        if (fish.headTo != point) ++newHeadings;
        copy.setPosition(point);  // keep it at its point
    }
    EXPECT_GT(newHeadings, 60);   // about 100 expected
    EXPECT_LT(newHeadings, 145);
}

TEST_F(Fish, OnlyBumpsByOthersThanGlassOrFishSwellThePuffer) {
    struct Case {
        const char* bumperTag;
        bool swells;
    };
    for (const Case c : {Case{"tank", false}, Case{"fish", false}, Case{"Player", true}, Case{"piranha", true}}) {
        SCOPED_TRACE(c.bumperTag);
        GameObject& original = makeTemplate("puffer", "fish");
        original.add<fishType1>();
        GameObject& copy = spawn(original, {0, 10, 0});
        fishType1& puffer = *copy.get<fishType1>();
        GameObject& bumper = std::string(c.bumperTag) == "tank"
                                 ? wall("glass", c.bumperTag, {0, 10, 0.9f}, {10, 10, 1})
                                 : ball("bumper", c.bumperTag, {0, 10, 0.9f});
        steps(1);  // they overlap: the contact comes with the first step
        // The contact only sets the increment; the scale follows in the next step, which is why
        // the two are checked one step apart.
        EXPECT_FLOAT_EQ(puffer.pufferInc, c.swells ? fishType1::pufferSwell : 0.0f);
        steps(1);
        EXPECT_FLOAT_EQ(copy.localScale().x, c.swells ? 0.7f : 1.0f);
        // Both bodies go before the next case, or they would overlap its fish and add contacts of
        // their own.
        scene().destroyNow(copy);
        scene().destroyNow(bumper);
    }
}

TEST_F(Fish, PufferStopsAtPointSevenOnItsFirstBumpAndRunsTheFullCycleFromTheSecond) {
    GameObject& original = makeTemplate("puffer", "fish");
    original.add<fishType1>();
    GameObject& copy = spawn(original, {0, 10, 0});
    fishType1& puffer = *copy.get<fishType1>();
    GameObject& diver = scene().createObject("Player");
    diver.setTag("Player");

    // Calling onContact directly gives exactly one bump, with no physics contact that could repeat
    // it.
    puffer.onContact(diver);
    steps(10);
    EXPECT_NEAR(puffer.pufferSize, 0.7f, 1e-5f);
    EXPECT_FLOAT_EQ(puffer.pufferInc, 0.0f);
    EXPECT_NEAR(copy.localScale().x, 0.7f, 1e-5f);

    puffer.onContact(diver);
    std::vector<float> sizes;
    for (int i = 0; i < 400; ++i) {
        steps(1);
        sizes.push_back(copy.localScale().x);
    }
    // Each swelling step adds 0.4: from 0.7 to 1.1, 1.5, 1.9, 2.3, 2.7 and 3.1, the peak that the
    // limits 3.0 and 3.4 enclose.
    EXPECT_NEAR(sizes[0], 1.1f, 1e-5f);
    EXPECT_NEAR(sizes[1], 1.5f, 1e-5f);
    const float largest = *std::max_element(sizes.begin(), sizes.end());
    EXPECT_GT(largest, 3.0f);
    EXPECT_LT(largest, 3.4f);
    EXPECT_FLOAT_EQ(puffer.pufferInc, 0.0f);
    // Shrinking from 3.1 to just under 1 takes about 210 steps, so the 400 steps cover the whole
    // cycle and the last size is the one it rests at.
    EXPECT_LT(sizes.back(), 1.0f);
    EXPECT_GT(sizes.back(), 0.99f);
    // It shrank by 0.01 a step on the way down.
    const auto top = std::max_element(sizes.begin(), sizes.end()) - sizes.begin();
    EXPECT_NEAR(sizes[top] - sizes[top + 1], 0.01f, 1e-4f);
}

}  // namespace
}  // namespace tank::test
