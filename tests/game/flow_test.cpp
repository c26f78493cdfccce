// The road of one game: request, start, instruction, checks, result, pay-out, saving and the way back
// to the main panel; the entries that start nothing; pause and back.
#include "engine/widgets/screen_rect.h"
#include "game_fixture.h"

namespace game::test {
namespace {

// The cases drive a headless session by game time and read back the static menu fields, the labels
// and the stored values. A request is whichGame and level first, then gameState set to
// startRequested; the next frame takes it, and play begins 0.1 s later. From there the state goes
// from playing to finished and, at a later game check, back to idle with the result on screen.
// Idle therefore stands both before play and after a result, so the cases also look at labels,
// panels and pending calls to tell the two apart.
TEST_F(GameTest, GameRunsFromRequestToResultAndBackToTheMainPanel) {
    start();
    menu::whichGame = menu::bubblesGame;
    menu::level = 1;
    menu::gameState = menu::startRequested;
    session().frame();
    EXPECT_EQ(menu::gameState, menu::idle) << "the request is taken on the next frame";
    EXPECT_FALSE(object("mainPanel").active());
    EXPECT_FALSE(labelShown("pause")) << "startGame waits 0.1 s";
    // Half of the 0.1 s delay has passed here, so the state must still be idle; the wait below
    // covers the rest.
    session().runFor(0.05);
    EXPECT_EQ(menu::gameState, menu::idle);
    runUntil([] { return menu::gameState == menu::playing; }, 0.1);

    EXPECT_EQ(text("helpInfo"), "Turn on the Bubbles");
    EXPECT_TRUE(labelShown("helpInfo"));
    EXPECT_TRUE(labelShown("pause"));
    EXPECT_TRUE(labelShown("backOutOfGame"));
    EXPECT_TRUE(object("myJoystickPanel").active());
    EXPECT_FALSE(object("bubble part").active()) << "the bubbles game starts with the bubbles off";
    EXPECT_EQ(sounds(), std::vector<std::string>{"startSound"});

    runOneCheck();
    EXPECT_EQ(text("coins"), "Coins 250");
    // The first check falls less than 1 s into the game, so 2 s more stays within the
    // instruction's 3 s and the further second passes it.
    session().runFor(2.0);
    EXPECT_TRUE(labelShown("helpInfo")) << "the instruction stays 3 s";
    session().runFor(1.0);
    EXPECT_FALSE(labelShown("helpInfo"));
    EXPECT_FALSE(object("infoBack").get<cw::Image>()->enabled());

    controller().onContact(object("bubbleSwitch"));
    EXPECT_EQ(menu::gameState, menu::finished);
    // The contact only marks the game finished; the bonus comes with the check that shows the
    // result, so the coins are read between the two.
    const int coinsBefore = menu::coins;
    runUntilResult();
    EXPECT_EQ(text("helpInfo"), "Well Done !! \n+10 coins\n");
    EXPECT_TRUE(labelShown("helpInfo"));
    EXPECT_EQ(menu::coins, coinsBefore + 10);
    EXPECT_EQ(text("coins"), "Coins " + std::to_string(menu::coins));
    EXPECT_EQ(session().storedValue("Coins"), menu::coins);
    EXPECT_EQ(session().storedValue("gameLock1"), 2);
    // A shown result resets the choice to the free swim, whereas leaving by back keeps it.
    EXPECT_EQ(menu::whichGame, menu::freeSwim);

    // The three waits add up to 2.95, 3.05 and 3.55 s, one on each side of the 3 s hide and one
    // past the 3.5 s return. The label is off in between and comes on again with the title.
    session().runFor(2.95);
    EXPECT_TRUE(labelShown("helpInfo"));
    session().runFor(0.1);
    EXPECT_FALSE(labelShown("helpInfo")) << "the result goes after 3 s";
    EXPECT_FALSE(object("mainPanel").active());
    session().runFor(0.5);
    EXPECT_TRUE(object("mainPanel").active()) << "the main panel returns after 3.5 s";
    EXPECT_EQ(text("helpInfo"), "Coralwick");
    EXPECT_TRUE(labelShown("helpInfo"));
    EXPECT_FALSE(labelShown("pause"));
    EXPECT_FALSE(labelShown("backOutOfGame"));
    EXPECT_FALSE(object("myJoystickPanel").active());
    EXPECT_FALSE(controller().isCalling("gameControl"));
}

TEST_F(GameTest, MoreGamesEntryStartsNothingAndShareEntryLeavesTheMainPanel) {
    start();
    for (int entry : {menu::moreGamesEntry, menu::shareEntry}) {
        menu::whichGame = entry;
        menu::gameState = menu::startRequested;
        // Five times the start delay, so a game started by mistake would already show its pause
        // label and its running check.
        session().runFor(0.5);
        EXPECT_EQ(menu::gameState, menu::idle) << entry;
        EXPECT_TRUE(object("mainPanel").active()) << entry;
        EXPECT_FALSE(controller().isCalling("gameControl")) << entry;
        EXPECT_FALSE(labelShown("pause")) << entry;
        EXPECT_EQ(count("fish"), 20u) << entry;
    }
}

TEST_F(GameTest, PauseFreezesTimerCoinsAndPendingCallsAndResumesThem) {
    start();
    // Level 3 is needed for the timer: hoops at level 2 is untimed.
    startGame(menu::hoopsGame, 3);
    session().runFor(1.2);
    // Reading the sounds also empties the list, so the start sound does not mix with the two
    // clicks counted below.
    sounds();
    const float timeLeft = timer().value();
    const int addCoin = controller().addCoin;
    auto& pauseRect = *object("pause").get<cw::ScreenRect>();

    ASSERT_TRUE(session().click("pause"));
    EXPECT_EQ(engine().clock().timeScale(), 0.0f);
    EXPECT_EQ(pauseRect.bottomLeftAnchor(), cw::Vec2(0.2f, 0.4f));
    EXPECT_EQ(pauseRect.topRightAnchor(), cw::Vec2(0.8f, 0.6f));
    session().runFor(10.0);
    EXPECT_EQ(timer().value(), timeLeft);
    EXPECT_EQ(controller().addCoin, addCoin);
    EXPECT_TRUE(labelShown("helpInfo")) << "the instruction's 3 s stand still";

    ASSERT_TRUE(session().click("pause"));
    EXPECT_EQ(engine().clock().timeScale(), 1.0f);
    EXPECT_EQ(pauseRect.bottomLeftAnchor(), cw::Vec2(0.71f, 0.9f));
    EXPECT_EQ(pauseRect.topRightAnchor(), cw::Vec2(0.99f, 0.99f));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"clickSound", "clickSound"}));
    // With the 1.2 s before the pause this makes 3.2 s of game time, enough to end the
    // instruction; the 10 s paused count for nothing.
    session().runFor(2.0);
    EXPECT_EQ(timer().value(), timeLeft - 2.0f);
    EXPECT_FALSE(labelShown("helpInfo"));
}

TEST_F(GameTest, BackFromAPausedGameRestoresTimeAndLeavesWithoutPay) {
    start();
    startGame(menu::cleanGlass, 2);
    session().runFor(0.5);
    ASSERT_TRUE(session().click("pause"));
    ASSERT_TRUE(session().click("backOutOfGame"));
    // Back has to undo the pause's zero time scale, or the calls it leaves pending would never
    // come due.
    EXPECT_EQ(engine().clock().timeScale(), 1.0f);
    EXPECT_EQ(menu::gameState, menu::idle);
    EXPECT_TRUE(object("mainPanel").active());
    EXPECT_FALSE(labelShown("pause"));
    EXPECT_EQ(object("pause").get<cw::ScreenRect>()->bottomLeftAnchor(), cw::Vec2(0.71f, 0.9f));
    EXPECT_EQ(menu::whichGame, menu::cleanGlass) << "back keeps the game number";
    EXPECT_EQ(count("splat"), 10u) << "the creatures stay until the next start";
    EXPECT_EQ(session().storedValue("Coins"), menu::coins);
}

TEST_F(GameTest, BackInTheFinishedStateShowsNoResultAndPaysNothing) {
    start();
    startGame(menu::bubblesGame);
    controller().onContact(object("bubbleSwitch"));
    ASSERT_EQ(menu::gameState, menu::finished);
    const int coinsBefore = menu::coins;
    ASSERT_TRUE(session().click("backOutOfGame"));
    // Longer than the wait for the next check, so a result still pending would have shown and paid
    // by now.
    session().runFor(2.0);
    EXPECT_EQ(text("helpInfo"), "Coralwick");
    EXPECT_EQ(menu::coins, coinsBefore);
    EXPECT_EQ(menu::gameLock[menu::bubblesGame], 1);
    // An absent value, not a stored 1, proves that nothing was written for this game.
    EXPECT_EQ(session().storedValue("gameLock1"), std::nullopt);
}

TEST_F(GameTest, BackKeyLeavesOnlyAGameInPlay) {
    start();
    engine().input().pressBack();
    session().frame();
    // The state is idle and the main panel active on the menus anyway, so the pending showInter is
    // the one sign that would betray a back taken here.
    EXPECT_FALSE(controller().isCalling("showInter")) << "ignored on the menus";

    startGame(menu::freeSwim);
    engine().input().pressBack();
    session().frame();
    EXPECT_EQ(menu::gameState, menu::idle);
    EXPECT_TRUE(object("mainPanel").active());
    EXPECT_TRUE(controller().isCalling("showInter"));
}

}  // namespace
}  // namespace game::test
