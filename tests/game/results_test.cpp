// Each game's end: the result text, the bonus, the level opened (in memory and on disk) and the sound.
#include <functional>
#include <optional>

#include "game_fixture.h"

namespace game::test {
namespace {

// Each row plays one game to its end through a small step and lists the text, bonus, lock and
// sounds that must follow. An end takes two stages: the state becomes finished, by a contact or by
// a check that notices the end condition, and a later check shows the result, pays, saves and
// returns to idle. The shared test walks both stages for every row. Two further tests cover a win
// and a timeout falling in the same check, and the coins paid during play.
struct Ending {
    const char* name;
    int game;
    int level;
    std::function<void(GameTest&)> play;  // brings the game to its end
    const char* result;
    int bonus;
    std::optional<int> lock;  // the lock stored for the game, none when nothing is unlocked
    std::vector<std::string> sounds;
};

// Exposes the fixture's helpers to the table's play steps.
class ResultsTest : public GameTest, public ::testing::WithParamInterface<Ending> {
public:
    using GameTest::controller;
    using GameTest::object;
    using GameTest::scene;
    using GameTest::timer;
};


TEST_P(ResultsTest, GameEndShowsItsResultPaysAndSaves) {
    const Ending& e = GetParam();
    start();
    startGame(e.game, e.level);
    runOneCheck();
    e.play(*this);
    // The bubbles contact finishes the game at once, while an empty tank, a spent timer or a zero
    // hoop count is only noticed by the next check. Running that check regardless could already
    // show the result and break the assertion below.
    if (menu::gameState == menu::playing) runOneCheck();
    ASSERT_EQ(menu::gameState, menu::finished);
    sounds();
    // Read only once the game is finished, so coins earned while playing do not count as bonus.
    const int coinsBefore = menu::coins;
    runUntilResult();

    EXPECT_EQ(text("helpInfo"), e.result);
    EXPECT_TRUE(labelShown("helpInfo"));
    EXPECT_EQ(menu::coins, coinsBefore + e.bonus);
    EXPECT_EQ(session().storedValue("Coins"), menu::coins);
    EXPECT_EQ(session().storedValue("gameLock" + std::to_string(e.game)), e.lock);
    // When nothing is unlocked the store has no entry, but the lock in memory keeps its default of
    // 1.
    EXPECT_EQ(menu::gameLock[e.game], e.lock.value_or(1));
    EXPECT_EQ(sounds(), e.sounds);
}

std::vector<cw::GameObject*> tagged(ResultsTest& t, const char* tag) { return t.scene().findAllByTag(tag); }

const std::vector<std::string> win{"winGameSound"}, lose{"gameOverSound"}, silence{};

INSTANTIATE_TEST_SUITE_P(
    EveryGame, ResultsTest,
    ::testing::Values(
        Ending{"bubbles", 1, 1, [](GameTest& g) {
                   // The table's steps take the base fixture, whose helpers are protected; the
                   // cast is valid because the test passes its own ResultsTest object.
                   auto& t = static_cast<ResultsTest&>(g);
                   t.controller().onContact(t.object("bubbleSwitch"));
               },
               "Well Done !! \n+10 coins\n", 10, 2, win},
        Ending{"glass", 2, 2, [](GameTest& g) {
                   auto& t = static_cast<ResultsTest&>(g);
                   // Destroying the splats directly skips onTrigger, which pays a coin for each
                   // one wiped.
                   for (cw::GameObject* splat : tagged(t, "splat")) t.scene().destroyNow(*splat);
               },
               "Clean Tank\n+20  \n", 20, 3, win},
        Ending{"glassOutOfTime", 2, 5, [](GameTest& g) { static_cast<ResultsTest&>(g).timer().setValue(1.0f); },
               "Out of time \nNo bonus\n", 0, std::nullopt, lose},
        Ending{"piranhasCaughtSevenFishLeft", 3, 1, [](GameTest& g) {
                   auto& t = static_cast<ResultsTest&>(g);
                   for (cw::GameObject* piranha : tagged(t, "piranha")) t.controller().onContact(*piranha);
                   std::vector<cw::GameObject*> fish = tagged(t, "fish");
                   // Leaves the first 7 fish, and the bonus is two coins for each: 7 x 2 = 14.
                   for (std::size_t i = 7; i < fish.size(); ++i) t.scene().destroyNow(*fish[i]);
               },
               "Well done\n7 fish left\nBonus 14\n", 14, 2, win},
        Ending{"allFishEaten", 3, 4, [](GameTest& g) {
                   auto& t = static_cast<ResultsTest&>(g);
                   // The piranhas are left uncaught, so the loss comes from the missing fish
                   // alone.
                   for (cw::GameObject* fish : tagged(t, "fish")) t.scene().destroyNow(*fish);
               },
               "Oh Dear\nall fish eaten\nNo Bonus\n", 0, std::nullopt, lose},
        Ending{"hoops", 4, 1, [](GameTest&) { menu::hoopsToDo = 0; }, "loopy !\n+20 coins\n", 20, 2, win},
        Ending{"hoopsOutOfTime", 4, 3, [](GameTest& g) { static_cast<ResultsTest&>(g).timer().setValue(1.0f); },
               "Out of time \nNo bonus\n", 0, std::nullopt, lose},
        Ending{"gemsTimeUp", 5, 1, [](GameTest& g) { static_cast<ResultsTest&>(g).timer().setValue(1.0f); },
               "Time Up\nWell done\n", 0, std::nullopt, silence}),
    [](const ::testing::TestParamInfo<Ending>& info) { return info.param.name; });

TEST_F(GameTest, LastSplatWipedInTheCheckThatEndsTheTimeIsOutOfTime) {
    start();
    startGame(menu::cleanGlass, 4);
    runOneCheck();
    // One check takes the timer from 1 to 0, so the same check finds both no splats and no time;
    // the timeout must win.
    timer().setValue(1.0f);
    for (cw::GameObject* splat : scene().findAllByTag("splat")) controller().onTrigger(*splat);
    runOneCheck();
    ASSERT_EQ(menu::gameState, menu::finished);
    EXPECT_EQ(timer().value(), 0.0f);
    // Wiping has already paid its coins by now, so any further rise would be a bonus.
    const int coinsBefore = menu::coins;
    runUntilResult();
    EXPECT_EQ(text("helpInfo"), "Out of time \nNo bonus\n");
    EXPECT_EQ(menu::coins, coinsBefore);
    EXPECT_EQ(menu::gameLock[menu::cleanGlass], 1);
}

TEST_F(GameTest, PlayingPaysOneCoinEveryFifthCheckAcrossGames) {
    start();
    startGame(menu::freeSwim);
    for (int check = 1; check <= 4; ++check) runOneCheck();
    EXPECT_EQ(menu::coins, 250);
    runOneCheck();
    EXPECT_EQ(menu::coins, 251);
    EXPECT_EQ(text("coins"), "Coins 251");
    // Checks 6 and 7 are made here and 8 to 10 in the next game, so the second coin falls on the
    // tenth. Had the start reset the count, three checks would pay nothing and the coins would
    // stay at 251.
    runOneCheck();
    runOneCheck();
    ASSERT_TRUE(session().click("backOutOfGame"));
    startGame(menu::freeSwim);
    for (int check = 1; check <= 3; ++check) runOneCheck();
    EXPECT_EQ(menu::coins, 252) << "the count of checks goes on from the last game";
}

}  // namespace
}  // namespace game::test
