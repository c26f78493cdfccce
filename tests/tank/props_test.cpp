// Gems, hoops and the starfish.
#include "tank/gem_script.h"
#include "tank/hoop_script.h"
#include "tank/starfish_script.h"
#include "tank_fixture.h"

namespace tank::test {
namespace {

// The template gets gravity back, which makeTemplate switches off, and a child with an emitter for
// the bubbles. The floor is one unit thick and centred at y = -0.5, so its top lies at y = 0 and
// the heights given to drop() are heights above the floor.
class Gem : public TankWorld {
protected:
    Gem() {
        GameObject& original = makeTemplate("gem2", "gem");
        original.get<cw::Body>()->setUseGravity(true);
        auto part = std::make_unique<GameObject>("part");
        part->add<cw::Emitter>();
        original.addChild(std::move(part));
        original.add<gemScript>();
        gemTemplate = &original;
        wall("floor", "Untagged", {0, -0.5f, 0}, {200, 1, 200});
    }
    // The returned reference points into the spawned gem and dies with it, so a test that waits
    // for the removal must keep the gem's id instead.
    gemScript& drop(Vec3 at) {
        GameObject& gem = spawn(*gemTemplate, at);
        gem.setLocalScale(Vec3(2.0f));
        return *gem.get<gemScript>();
    }
    GameObject* gemTemplate = nullptr;
};

TEST_F(Gem, FallsAtTenAboveThirtySevenThenNeverFasterThanItsMaxSpeed) {
    for (int seed : {3, 4, 5}) {
        engine.random().reseed(seed);
        gemScript& gem = drop({0, 60, 0});
        cw::Body& body = *gem.object().get<cw::Body>();
        EXPECT_GE(gem.maxSpeed, 1.0f);
        EXPECT_LE(gem.maxSpeed, 5.0f);
        bool wasHigh = true;
        while (gem.object().position().y > 20.0f) {
            // Read before the step, because the height at which a step begins decides which speed
            // is expected after it.
            const bool high = gem.object().position().y >= gemScript::slowHeight;
            steps(1);
            // The cap comes before the step; gravity may add up to 9.81 x 0.02 within it.
            if (high) {
                EXPECT_GE(body.speed(), 10.0f) << "seed " << seed;
            } else {
                EXPECT_LE(body.speed(), gem.maxSpeed + 0.2f) << "seed " << seed;
                // True only for the first step begun below slowHeight: the fast fall must be cut
                // within that one step, not slowed gradually.
                if (wasHigh) {
                    EXPECT_LT(body.speed(), 10.0f);
                }
            }
            wasHigh = high;
        }
        // Removed so that the next seed's gem falls alone.
        scene().destroyNow(gem.object());
    }
}

TEST_F(Gem, BubblesShowAfterTwoSeconds) {
    gemScript& gem = drop({0, 60, 0});
    GameObject& part = *gem.object().child("part");
    EXPECT_FALSE(part.active());
    // 99 steps are 1.98 s and the two below make 2.02 s, so the check brackets the two seconds
    // without depending on rounding at the exact step.
    steps(99);
    EXPECT_FALSE(part.active());
    steps(2);
    EXPECT_TRUE(part.active());
}

TEST_F(Gem, ALandedGemStopsBubblingShrinksSevenPercentAStepAndGoesAfterOneAndAHalfSeconds) {
    gemScript& gem = drop({0, 15, 0});  // lands after 3 s or more, its bubbles on
    GameObject& self = gem.object();
    const cw::ObjectId id = self.id();
    while (!gem.srink && now() < 20.0) steps(1);
    ASSERT_TRUE(gem.srink);
    EXPECT_GT(now(), 2.9);
    // The emitter is stopped but its object stays active; an inactive part here would mean that
    // the bubbles had never been shown or had been hidden at landing.
    EXPECT_FALSE(self.child("part")->get<cw::Emitter>()->emitting);
    EXPECT_TRUE(self.child("part")->active());

    float scale = self.localScale().x;
    // Each size is compared with the one just before, so rounding does not add up: 2 becomes 1.86,
    // then 1.7298, and about 0.009 after 74 steps. The two steps after the loop reach 1.52 s, just
    // past the removal.
    for (int step = 1; step <= 74; ++step) {  // up to 1.48 s after landing
        steps(1);
        ASSERT_TRUE(exists(id));
        EXPECT_NEAR(self.localScale().x, scale * 0.93f, 1e-6f);
        scale = self.localScale().x;
    }
    steps(2);
    EXPECT_FALSE(exists(id));
}

// The catch as the swimmer's contact rule makes it: shrinking, collider off.
TEST_F(Gem, ACaughtGemShrinksAndGoesOneAndAHalfSecondsAfterTheCatch) {
    gemScript& gem = drop({0, 20, 0});
    GameObject& self = gem.object();
    const cw::ObjectId id = self.id();
    steps(5);
    // Both changes are made by hand, with no swimmer in the scene. With its collider off the gem
    // cannot land, so the removal has to follow from the flag alone.
    gem.srink = true;
    self.get<cw::Collider>()->setEnabled(false);
    const double caught = now();
    while (exists(id) && now() - caught < 3.0) {
        steps(1);
        // The step may have removed the gem, after which self and gem dangle; the id is looked up
        // again before either is used.
        if (exists(id)) {
            EXPECT_LE(self.get<cw::Body>()->speed(), gem.maxSpeed + 0.2f);  // sinks slowly
        }
    }
    EXPECT_FALSE(exists(id));
    EXPECT_NEAR(now() - caught, 1.5, 0.05);
}

// Builds its own template because makeTemplate would add a solid sphere, while a hoop needs a box
// trigger to swim through. The body is kinematic, so passing swimmers cannot push it away.
class Hoop : public TankWorld {
protected:
    Hoop() {
        templates_.push_back(std::make_unique<GameObject>("hoop"));
        GameObject& original = *templates_.back();
        original.setTag("hoop");
        original.add<cw::MeshView>();
        auto& body = original.add<cw::Body>();
        body.setIsKinematic(true);
        body.setUseGravity(false);
        auto& opening = original.add<cw::BoxShape>();
        opening.setSize({2, 2, 0.5f});
        opening.setIsTrigger(true);
        auto ring = std::make_unique<GameObject>("ringPart");
        ring->setActive(false);
        original.addChild(std::move(ring));
        original.add<hoopScript>();
        hoop = &spawn(original, {0, 10, 0});
        menu::coins = 100;
        menu::hoopsToDo = 4;
    }
    hoopScript& script() { return *hoop->get<hoopScript>(); }
    cw::Vec4 colour() { return hoop->get<cw::MeshView>()->color; }

    // Sends a body of that tag through the opening along z and back out of reach.
    void passThrough(const std::string& tag) {
        // From 3 in front, 30 steps at 10 units a second cover 6 units and end 3 behind. The
        // opening's corners reach about 1.44 from its centre, so the ball of radius 0.3 starts and
        // ends clear of it however the hoop is turned.
        GameObject& swimmer = ball("swimmer", tag, hoop->position() + Vec3(0, 0, -3), 0.3f);
        swimmer.get<cw::Body>()->setVelocity({0, 0, 10});
        steps(30);
        scene().destroyNow(swimmer);
    }

    std::vector<std::unique_ptr<GameObject>> templates_;
    GameObject* hoop = nullptr;
};

TEST_F(Hoop, StartsYellowAndTumblesAboutItsOwnAxes) {
    EXPECT_TRUE(hoopScript::sameColour(colour(), hoopScript::yellow));
    const Vec3 spin = script().eulerAngleVelocity;
    EXPECT_EQ(spin.z, 0.0f);
    EXPECT_EQ(spin.x, std::round(spin.x));
    Quat expected = hoop->rotation();
    // Multiplying on the right turns about the hoop's own axes; on the left it would turn about
    // the world's.
    for (int i = 0; i < 50; ++i) expected = expected * cw::eulerToQuat(spin * 0.02f);
    steps(50);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(hoop->rotation(), glm::normalize(expected))), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(hoop->position(), Vec3(0, 10, 0)), 0.0f, 1e-4f);
}

TEST_F(Hoop, LevelThreePaysAtTheFirstPassAndLevelFourAtTheSecond) {
    struct Case {
        int level;
        int passesToPay;
    };
    for (const Case c : {Case{3, 1}, Case{4, 2}, Case{5, 2}}) {
        SCOPED_TRACE(c.level);
        menu::level = c.level;
        menu::coins = 100;
        menu::hoopsToDo = 4;
        // One hoop serves all three cases, so everything a paid pass changes is put back first.
        script().hoopLive = true;
        hoop->get<cw::MeshView>()->color = hoopScript::yellow;
        hoop->child("ringPart")->setActive(false);
        if (c.passesToPay == 2) {
            passThrough("Player");
            EXPECT_TRUE(hoopScript::sameColour(colour(), hoopScript::magenta));
            EXPECT_EQ(menu::coins, 100);
            EXPECT_EQ(menu::hoopsToDo, 4);
            EXPECT_TRUE(script().hoopLive);
        }
        passThrough("Player");
        EXPECT_TRUE(hoopScript::sameColour(colour(), hoopScript::grey));
        EXPECT_EQ(menu::coins, 105);
        EXPECT_EQ(menu::hoopsToDo, 3);
        EXPECT_FALSE(script().hoopLive);
        EXPECT_TRUE(hoop->child("ringPart")->active());
        // A done hoop ignores further passes.
        passThrough("Player");
        EXPECT_EQ(menu::coins, 105);
        EXPECT_EQ(menu::hoopsToDo, 3);
    }
}

TEST_F(Hoop, OtherBodiesPassingThroughChangeNothing) {
    // At level 4 a single wrongly counted pass would pay nothing and show only as magenta, so the
    // colour is checked as well as the coins.
    menu::level = 4;
    for (const char* tag : {"fish", "piranha"}) passThrough(tag);
    EXPECT_TRUE(hoopScript::sameColour(colour(), hoopScript::yellow));
    EXPECT_EQ(menu::coins, 100);
    EXPECT_EQ(menu::hoopsToDo, 4);
    EXPECT_TRUE(script().hoopLive);
}

TEST(HoopColour, EqualOnlyWithinASquaredDistanceOfOneInTenBillion) {
    const cw::Vec4 y = hoopScript::yellow;
    // Squared, 5e-6 is 2.5e-11, below the limit of 1e-10; 2e-5 gives 4e-10, above it.
    EXPECT_TRUE(hoopScript::sameColour(y, y + cw::Vec4(0, 5e-6f, 0, 0)));
    EXPECT_FALSE(hoopScript::sameColour(y, y + cw::Vec4(0, 2e-5f, 0, 0)));
    EXPECT_FALSE(hoopScript::sameColour(y, hoopScript::magenta));
}

using Starfish = TankWorld;

TEST_F(Starfish, ShovesTowardTheFrontAgainAndAgainAndWipesSplatsItMeets) {
    GameObject& original = makeTemplate("starfish", "Untagged");
    auto& reach = original.add<cw::SphereShape>();
    reach.setRadius(1.5f);
    reach.setIsTrigger(true);
    original.add<starfishScript>();
    // The splat's near face is 0.95 from the starfish: beyond the solid sphere of 0.5 but inside
    // the trigger of 1.5, so it is the trigger that meets it.
    GameObject& splat = wall("Splat(Clone)", "splat", {0, 10, 21}, {1, 1, 0.1f}, true);
    const cw::ObjectId splatId = splat.id();
    GameObject& star = spawn(original, {0, 10, 20});
    cw::Body& body = *star.get<cw::Body>();

    steps(1);
    EXPECT_FALSE(exists(splatId));
    // 100 along z over one step on a mass of 1; sideways and up at most 500 x 0.02.
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-3f);
    EXPECT_LE(std::abs(body.velocity().x), 10.0f);
    EXPECT_LE(std::abs(body.velocity().y), 10.0f);

    // Shoved again within 1 to 10 s.
    body.setVelocity(Vec3(0.0f));
    int shoveStep = 0;
    // Without gravity or drag, only a new shove can bring z above 1. The loop runs to 10.2 s, a
    // little past the latest allowed step; if no shove comes, shoveStep stays 0 and fails the
    // lower bound.
    for (int i = 1; i <= 510 && shoveStep == 0; ++i) {
        steps(1);
        if (body.velocity().z > 1.0f) shoveStep = i;
    }
    EXPECT_GE(shoveStep, 49);
    EXPECT_LE(shoveStep, 501);
}

}  // namespace
}  // namespace tank::test
