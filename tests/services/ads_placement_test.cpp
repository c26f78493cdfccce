// Advertising placement in the real game with house ads (loads take 2 s of game time): when the first
// interstitial is asked for, that an unloaded one is never shown nor loaded by a show, and that a build
// variant without advertising has none at all.
#include "game/build_variant.h"
#include "services_fixture.h"

namespace services::test {
namespace {

class AdsPlacement : public ServicesTest {
protected:
    // Plays a free swim and leaves it by the back label, which offers the interstitial 1 s later.
    void playAndGoBack() {
        menu::whichGame = menu::freeSwim;
        menu::gameState = menu::startRequested;
        session().frame();
        runUntil([] { return menu::gameState == menu::playing; }, 0.5);
        ASSERT_TRUE(session().click("backOutOfGame"));
    }
};

TEST_F(AdsPlacement, FirstInterstitialIsAskedForTwentySecondsAfterStartAndShownOnlyOnceLoaded) {
    if (!advertisingActive(menu::platformVersion)) GTEST_SKIP() << "this build variant shows no advertising";
    start(100);
    session().runFor(5.0);
    playAndGoBack();
    session().runFor(1.5);
    EXPECT_EQ(interstitial(), "none") << "a back before the first load shows nothing and loads nothing";

    session().runFor(20.0 - engine().clock().realTime() - 0.1);
    EXPECT_EQ(interstitial(), "none");
    session().runFor(0.2);
    ASSERT_EQ(interstitial(), "loading") << "asked for 20 s after start";

    playAndGoBack();
    session().runFor(1.1);
    EXPECT_EQ(interstitial(), "loading") << "still loading: not shown";
    session().runFor(1.0);
    ASSERT_EQ(interstitial(), "loaded");
    playAndGoBack();
    session().runFor(1.1);
    EXPECT_EQ(interstitial(), "showing");
}

TEST_F(AdsPlacement, VariantWithoutAdvertisingHasNoAdvertisementsAndItsOperationsDoNothing) {
    if (advertisingActive(menu::platformVersion))
        GTEST_SKIP() << "this build variant advertises; a build with CORALWICK_PLATFORM_VERSION=1 runs this";
    start(100);
    EXPECT_EQ(controller().bannerView, nullptr);
    EXPECT_EQ(controller().interstitial, nullptr);
    EXPECT_FALSE(controller().isCalling("startToLoadInterstitials"));

    controller().showBanner();
    controller().startToLoadInterstitials();
    controller().showInter();
    session().runFor(25.0);
    playAndGoBack();
    session().runFor(5.0);
    EXPECT_EQ(banner(), "none");
    EXPECT_EQ(interstitial(), "none");
}

}  // namespace
}  // namespace services::test
