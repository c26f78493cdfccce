// The tank's creatures in the real game, headless and seeded: piranhas eat the fish and can win,
// gems land and are removed, and the gem game leaves nothing behind over many games.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/demo.h"
#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "tank/gem_script.h"
#include "tests/support/session_fixture.h"

namespace tank::test {
namespace {

class PlayedGame : public cw::test::SessionTest {
protected:
    PlayedGame() : SessionTest("tank") {}
    void SetUp() override {
        SessionTest::SetUp();
        startSession(sessionOptions(5, "tank-test-device"));
    }

    static std::size_t treeSize(const cw::GameObject& object) {
        std::size_t size = 1;
        for (const auto& child : object.children()) size += treeSize(*child);
        return size;
    }
    std::string infoText() { return menu::infoText ? menu::infoText->text() : std::string(); }
    int chomps() {
        const auto played = sounds();
        return static_cast<int>(std::count(played.begin(), played.end(), "chompSound"));
    }
};

TEST_F(PlayedGame, PiranhasEatTheFishUntilNoneIsLeftAndTheGameIsLost) {
    startGame(menu::piranhaGame, 5);
    ASSERT_EQ(count("piranha"), 5u);
    ASSERT_EQ(count("fish"), 30u);
    chomps();
    int eaten = 0;
    // The swimmer is left alone, so the piranhas win.
    const bool over = framesUntil([] { return menu::gameState == menu::idle; }, 600.0, [&] { eaten += chomps(); });
    ASSERT_TRUE(over) << count("fish") << " fish left after 600 s";
    EXPECT_EQ(count("fish"), 0u);
    EXPECT_GE(eaten, 30);  // two piranhas may bite the same fish in one step
    EXPECT_EQ(infoText(), "Oh Dear\nall fish eaten\nNo Bonus\n");
}

// Every gem of the game, watched until it goes.
struct GemWatch {
    std::set<cw::ObjectId> seen;
    std::set<cw::ObjectId> landed;  // shrinking with the collider still on
    std::set<cw::ObjectId> caught;  // shrinking with the collider off

    void look(cw::Scene& scene) {
        for (cw::GameObject* gem : scene.findAllByTag("gem")) {
            seen.insert(gem->id());
            const auto* script = gem->get<gemScript>();
            if (!script || !script->srink) continue;
            (gem->get<cw::Collider>()->enabled() ? landed : caught).insert(gem->id());
        }
    }
};

// The swimmer catches every other gem once it is in the water, by being put where the gem is, as a
// swimmer that swims into it would; the others fall to the floor.
class GemCatcher {
public:
    void catchSome(cw::Scene& scene, cw::GameObject& swimmer) {
        for (cw::GameObject* gem : scene.findAllByTag("gem")) {
            auto [entry, isNew] = toCatch_.try_emplace(gem->id(), catchNext_);
            if (isNew) catchNext_ = !catchNext_;
            if (!entry->second || gem->position().y > 28.0f) continue;
            swimmer.setPosition(gem->position());
            entry->second = false;
            return;  // one catch a frame
        }
    }

private:
    std::map<cw::ObjectId, bool> toCatch_;
    bool catchNext_ = true;
};

TEST_F(PlayedGame, GemsLandOrAreCaughtAndAreRemovedEitherWayOverTwentyGames) {
    cw::GameObject& swimmer = *scene().findByName("Player");
    GemCatcher catcher;
    std::vector<std::size_t> objectsAfterGame;
    for (int game = 1; game <= 20; ++game) {
        SCOPED_TRACE(game);
        GemWatch watch;
        startGame(menu::gemsGame, 1);
        const int coinsBefore = menu::coins;
        auto play = [&] {
            watch.look(scene());
            catcher.catchSome(scene(), swimmer);
        };
        ASSERT_TRUE(framesUntil([] { return menu::gameState == menu::idle; }, 62.0, play));
        EXPECT_EQ(infoText(), "Time Up\nWell done\n");
        // The last gems made still sink; every one goes, landed or caught, but for one that came to
        // rest on other scenery (the bubble switch), where it waits, visible, for the swimmer.
        int settledFrames = 0;
        auto settled = [&] {
            bool still = true;
            for (cw::GameObject* gem : scene().findAllByTag("gem"))
                still = still && !gem->get<gemScript>()->srink && gem->get<cw::Body>()->speed() < 0.05f;
            settledFrames = still ? settledFrames + 1 : 0;
            return settledFrames >= 30;
        };
        ASSERT_TRUE(framesUntil(settled, 60.0, play)) << count("gem") << " gems still moving";
        EXPECT_LE(count("gem"), 3u);
        EXPECT_GE(watch.seen.size(), 65u);  // 5 at the start and one or two a second
        EXPECT_GT(watch.landed.size(), 10u);
        EXPECT_GT(watch.caught.size(), 10u);
        EXPECT_GE(menu::coins, coinsBefore + 2 * static_cast<int>(watch.caught.size()));
        // A gem is an object with parts: the gems still resting are taken out whole.
        std::size_t restingObjects = 0;
        for (cw::GameObject* gem : scene().findAllByTag("gem")) restingObjects += treeSize(*gem);
        objectsAfterGame.push_back(scene().objectCount() - restingObjects);
    }
    // Nothing piles up: after every game, apart from the gems resting on scenery, the tank holds what
    // it held after the first.
    EXPECT_EQ(std::count(objectsAfterGame.begin(), objectsAfterGame.end(), objectsAfterGame.front()),
              std::ptrdiff_t(objectsAfterGame.size()));
}

// Level 5 with the autopilot catching: the five piranhas stay in the tank under the water's surface
// (they used to leave it through the top within 20 s, so no game at level 5 could end), and the game
// runs to its result.
TEST_F(PlayedGame, TheAutopilotPlaysPiranhaLevelFiveToItsEndAndNothingLeavesTheTank) {
    menu::gameLock[menu::piranhaGame] = 5;
    float highest = 0.0f;
    DemoGameResult played;
    Autopilot pilot(session(), {menu::piranhaGame}, [&](const DemoGameResult& r) { played = r; });
    while (!pilot.done() && engine().clock().realTime() < Autopilot::giveUpSeconds) {
        pilot.update();
        session().frame();
        for (const char* tag : {"piranha", "fish"})
            for (const cw::GameObject* creature : scene().findAllByTag(tag))
                highest = std::max(highest, creature->position().y);
    }
    ASSERT_TRUE(pilot.record().completed) << pilot.record().error;
    EXPECT_EQ(played.level, 5);
    // Won or lost by the rules (on this seed the piranhas are quicker), never given up.
    EXPECT_TRUE(played.result.rfind("Well done", 0) == 0 || played.result == "Oh Dear\nall fish eaten\nNo Bonus\n")
        << played.result;
    EXPECT_LT(played.gameSeconds, 120.0);
    EXPECT_LT(highest, 37.0f) << "the water's surface is at 37";
}

}  // namespace
}  // namespace tank::test
