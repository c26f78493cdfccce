// The game flow around the games, played through the real session: each case is the sequence of a
// player's moves that once let one game, its result or the menus reach into what came next, and what
// must hold afterwards.
#include <memory>

#include "app/attract_mode.h"
#include "engine/widgets/ui_system.h"
#include "game_fixture.h"

namespace game::test {
namespace {

class FlowMends;

struct FlowCase {
    const char* name;
    void (*play)(FlowMends&);
    void (*holds)(FlowMends&);
};

void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

class FlowMends : public GameTest, public ::testing::WithParamInterface<FlowCase> {
public:
    // What the cases use of the fixture.
    using GameTest::labelShown;
    using GameTest::object;
    using GameTest::runUntil;
    using GameTest::runUntilResult;
    using GameTest::startGame;
    using GameTest::text;
    GameSession& game() { return session(); }
    menu& player() { return controller(); }

    std::string banner() { return session().ads().bannerState(); }
    std::string interstitial() { return session().ads().interstitialState(); }
    // The first interstitial is asked for 20 s after start and takes 2 s to load.
    void untilInterstitialLoaded() {
        runUntil([this] { return interstitial() == "loaded"; }, 25.0);
    }
    void back() { ASSERT_TRUE(session().click("backOutOfGame")); }
    void winBubbles() {
        controller().onContact(object("bubbleSwitch"));
        runUntilResult();
    }
    void press(const std::string& name) { ASSERT_TRUE(session().click(name)) << name; }
    cw::GameObject& shopEntry(int item) {
        return *object("shop content panel").children().at(static_cast<std::size_t>(item));
    }
    void pressEntry(int item) { ASSERT_TRUE(session().ui().press(shopEntry(item))) << item; }
    void openShopWithItsList() {
        press("shopButton");
        session().runFor(4.5);
        ASSERT_EQ(object("shop content panel").children().size(), 17u);
    }

    std::unique_ptr<AttractMode> attract;
};

TEST_P(FlowMends, WhatTheLastGameLeftPendingDoesNotReachIntoTheNext) {
    start();
    GetParam().play(*this);
    if (HasFatalFailure()) return;
    GetParam().holds(*this);
}

constexpr int clownFish = 1, crab = 0, bridge = 5;
const cw::Vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};

INSTANTIATE_TEST_SUITE_P(
    Flow, FlowMends,
    ::testing::Values(
        // Won bubbles, back during the result, a free swim at once: the result's showStart (3.5 s),
        // the back's showInter (1 s) and the result's showInter (4.3 s) all fall in the new game.
        FlowCase{"backFromAResultThenANewGame",
                 [](FlowMends& t) {
                     t.untilInterstitialLoaded();
                     t.startGame(menu::bubblesGame);
                     t.winBubbles();
                     t.back();
                     t.game().runFor(0.3);
                     t.startGame(menu::freeSwim);
                     t.game().runFor(15.0);
                 },
                 [](FlowMends& t) {
                     EXPECT_EQ(menu::gameState, menu::playing);
                     EXPECT_TRUE(t.player().isCalling("gameControl")) << "the game check goes on";
                     EXPECT_FALSE(t.object("mainPanel").active());
                     EXPECT_TRUE(t.labelShown("backOutOfGame"));
                     EXPECT_EQ(t.interstitial(), "loaded") << "no full-screen advertisement over the game";
                     t.back();
                     EXPECT_TRUE(t.object("mainPanel").active()) << "the free swim can still be left";
                 }},
        // A game won within 3 s: the start's own hideInfo used to hide the result early.
        FlowCase{"aGameWonWithinThreeSeconds",
                 [](FlowMends& t) {
                     t.startGame(menu::bubblesGame);
                     t.game().runFor(0.5);
                     t.winBubbles();
                     t.game().runFor(2.9);
                 },
                 [](FlowMends& t) {
                     EXPECT_TRUE(t.labelShown("helpInfo")) << "the result stays its 3 s";
                     EXPECT_EQ(t.text("helpInfo"), "Well Done !! \n+10 coins\n");
                     t.game().runFor(0.2);
                     EXPECT_FALSE(t.labelShown("helpInfo"));
                 }},
        // Back, then a new game within the second before the back's showInter.
        FlowCase{"backThenAGameWithinOneSecond",
                 [](FlowMends& t) {
                     t.untilInterstitialLoaded();
                     t.startGame(menu::freeSwim);
                     t.back();
                     t.game().runFor(0.2);
                     t.startGame(menu::piranhaGame);
                     t.game().runFor(1.5);
                 },
                 [](FlowMends& t) {
                     EXPECT_EQ(menu::gameState, menu::playing);
                     EXPECT_EQ(t.interstitial(), "loaded");
                 }},
        // A share, then a game within the half second before the share's showBanner.
        FlowCase{"shareThenAGameWithinHalfASecond",
                 [](FlowMends& t) {
                     t.runUntil([&t] { return t.banner() == "shown"; }, 3.0);
                     menu::whichGame = menu::shareEntry;
                     menu::gameState = menu::startRequested;
                     t.game().runFor(0.1);
                     ASSERT_EQ(t.text("helpInfo"), "Thanks\n +100 coins\n");
                     t.startGame(menu::freeSwim);
                     t.game().runFor(0.45);
                 },
                 [](FlowMends& t) {
                     EXPECT_EQ(menu::gameState, menu::playing);
                     EXPECT_EQ(t.banner(), "hidden") << "no banner over the game";
                 }},
        // In the shop, No and then another good within the 2 s the answer stays.
        FlowCase{"aNewConfirmationWithinTwoSecondsOfAnAnswer",
                 [](FlowMends& t) {
                     t.openShopWithItsList();
                     t.pressEntry(crab);
                     t.press("confirmNo");
                     t.game().runFor(1.5);
                     t.pressEntry(clownFish);
                     t.game().runFor(1.0);
                 },
                 [](FlowMends& t) {
                     EXPECT_TRUE(t.object("confirmPanel").active()) << "the old answer's close is cancelled";
                     EXPECT_EQ(t.text("itemToBuy"), "Get ClownFish for 100 ?");
                 }},
        // The only bridge bought, then the coins change: the entry used to turn white again.
        FlowCase{"anEntryAtItsLimitWhenTheCoinsChange",
                 [](FlowMends& t) {
                     menu::coins = 30000;
                     t.openShopWithItsList();
                     t.pressEntry(bridge);
                     t.press("confirmYes");
                     t.game().runFor(2.1);
                     menu::coins += 1;
                     t.game().frame();
                 },
                 [](FlowMends& t) {
                     EXPECT_EQ(t.shopEntry(bridge).child("price")->get<cw::TextLabel>()->color(), grey);
                     EXPECT_EQ(t.shopEntry(bridge).child("basket")->get<cw::Image>()->color(), grey);
                 }},
        // A gamepad's Start or a lost focus on the title, then a game: the pause froze its start.
        FlowCase{"windowPauseOnTheTitleThenAGame",
                 [](FlowMends& t) {
                     t.game().pausePressed();
                     t.game().focusLost();
                     t.startGame(menu::freeSwim);
                 },
                 [](FlowMends& t) {
                     cw::Clock& clock = t.game().engine().clock();
                     EXPECT_EQ(clock.timeScale(), 1.0f);
                     t.game().pausePressed();
                     EXPECT_EQ(clock.timeScale(), 0.0f) << "in a game Start pauses";
                     t.game().focusLost();
                     t.game().pausePressed();
                     EXPECT_EQ(clock.timeScale(), 1.0f) << "and resumes";
                     t.game().focusLost();
                     EXPECT_EQ(clock.timeScale(), 0.0f) << "a lost focus pauses a running game";
                 }},
        // The attract mode's own back at the end of its free swim counted as the player's.
        FlowCase{"attractModeEndsItsFreeSwimByBack",
                 [](FlowMends& t) {
                     t.attract = std::make_unique<AttractMode>(t.game(), std::vector<int>{menu::freeSwim,
                                                                                          menu::bubblesGame});
                     while (t.game().engine().clock().realTime() < 23.0) {
                         t.attract->beforeFrame(false);
                         t.game().frame();
                     }
                 },
                 [](FlowMends& t) {
                     EXPECT_TRUE(t.attract->playing());
                     EXPECT_EQ(menu::whichGame, menu::bubblesGame) << "it went on to the next game";
                     t.attract->beforeFrame(true);
                     EXPECT_FALSE(t.attract->playing()) << "a real input hands control back";
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
