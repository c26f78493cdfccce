// Where the banner and the full-screen advertisement appear around the games (house ads, which load
// in 2 s of frames by default).
#include "game/build_variant.h"
#include "game_fixture.h"

namespace game::test {
namespace {

// Checks when advertisements appear by running the session to just before and just after each
// deadline. The variant test stands alone; the others start a game, end it by the bubble switch or
// the back label, and read the advertisement's state as text. Times add up within a test, so
// changing one run shifts the checks after it.
TEST(AdvertisingVariants, OnlyVariantsZeroAndThreeAdvertise) {
    for (int variant = -1; variant <= 10; ++variant)
        EXPECT_EQ(advertisingActive(variant), variant == 0 || variant == 3) << variant;
}

TEST_F(GameTest, BannerShowsOnTheMenusAndHidesInPlay) {
    start();
    session().runFor(2.5);
    EXPECT_EQ(session().ads().bannerState(), "shown");
    startGame(menu::bubblesGame);
    EXPECT_EQ(session().ads().bannerState(), "hidden");
    // Asks for the banner in the middle of play, to prove that the next check overrides the
    // request.
    controller().showBanner();
    runOneCheck();
    EXPECT_EQ(session().ads().bannerState(), "hidden") << "every check hides it again";
    controller().onContact(object("bubbleSwitch"));
    runUntilResult();
    // 3.45 s and then 0.1 s more put the two checks on either side of 3.5 s after the result.
    session().runFor(3.45);
    EXPECT_EQ(session().ads().bannerState(), "hidden");
    session().runFor(0.1);
    EXPECT_EQ(session().ads().bannerState(), "shown") << "back with the main panel";
}

TEST_F(GameTest, InterstitialIsRequestedAfterTwentySecondsAndShownAfterAnEndOrABack) {
    start();
    startGame(menu::bubblesGame);
    controller().onContact(object("bubbleSwitch"));
    runUntilResult();
    // Runs past the 4.3 s at which an end would show an advertisement, while none is loaded yet.
    session().runFor(5.0);
    EXPECT_EQ(session().ads().interstitialState(), "none") << "an end before the first load shows nothing";

    session().runFor(15.0);
    EXPECT_EQ(session().ads().interstitialState(), "loading");
    // Slightly longer than the 2 s load.
    session().runFor(2.1);
    ASSERT_EQ(session().ads().interstitialState(), "loaded");

    startGame(menu::bubblesGame);
    controller().onContact(object("bubbleSwitch"));
    runUntilResult();
    // 4.25 s, then 4.35 s in all, enclose the 4.3 s delay.
    session().runFor(4.25);
    EXPECT_EQ(session().ads().interstitialState(), "loaded");
    session().runFor(0.1);
    EXPECT_EQ(session().ads().interstitialState(), "showing") << "4.3 s after the end";

    ASSERT_TRUE(session().ads().closeInterstitial());
    // The wait counts from the close: still idle at 19.9 s, loading by 20.1 s.
    session().runFor(19.9);
    EXPECT_EQ(session().ads().interstitialState(), "none");
    session().runFor(0.2);
    EXPECT_EQ(session().ads().interstitialState(), "loading") << "reloaded 20 s after the close";
    session().runFor(2.1);
    ASSERT_EQ(session().ads().interstitialState(), "loaded");

    startGame(menu::freeSwim);
    ASSERT_TRUE(session().click("backOutOfGame"));
    session().runFor(0.95);
    EXPECT_EQ(session().ads().interstitialState(), "loaded");
    session().runFor(0.1);
    EXPECT_EQ(session().ads().interstitialState(), "showing") << "1 s after back";
}

TEST_F(GameTest, FailedInterstitialLoadLeavesTheRunWithoutOne) {
    start(R"({"houseAdsFailLoads": true})");
    // Covers the 20 s wait and the 2 s load, so the load has failed by now.
    session().runFor(25.0);
    EXPECT_EQ(session().ads().interstitialState(), "none");
    startGame(menu::freeSwim);
    ASSERT_TRUE(session().click("backOutOfGame"));
    // Long enough for another wait and load, had a retry been scheduled.
    session().runFor(30.0);
    EXPECT_EQ(session().ads().interstitialState(), "none");
    EXPECT_FALSE(controller().isCalling("startToLoadInterstitials")) << "no retry";
}

}  // namespace
}  // namespace game::test
