#include "platform/ads_house.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(HouseAds, BannerAppearsAfterItsLoadTimeAndFollowsShowAndHide) {
    HouseAds ads({1.5, false}, [] { return 400; });
    const BannerSize size = ads.anchoredAdaptiveBannerSize(AdsService::fullWidth);
    EXPECT_EQ(size, (BannerSize{400, 50}));
    EXPECT_EQ(ads.bannerState(), "none");
    const auto banner = ads.createBanner("banner-id", size, BannerPosition::top);
    banner->load(ads.buildRequest());
    // Asking to show before the load is done is remembered: the banner appears by itself once 1.5
    // s have passed, with no second call.
    banner->show();
    ads.update(1.0);
    EXPECT_EQ(ads.bannerState(), "none");
    // Until the banner is up its size is the empty default, so a caller reserves no room for it.
    EXPECT_EQ(ads.bannerSize(), BannerSize{});
    ads.update(0.5);
    EXPECT_EQ(ads.bannerState(), "shown");
    EXPECT_EQ(ads.bannerSize(), size);
    banner->hide();
    EXPECT_EQ(ads.bannerState(), "hidden");
    banner->show();
    EXPECT_EQ(ads.bannerState(), "shown");
}

// The full width is the screen's width at the moment of asking: a phone, a large phone, a tablet.
TEST(HouseAds, FullWidthBannerSizeFollowsTheScreenWidth) {
    // Captured by reference, so each change in the loop is seen by the next call. A width read
    // once in the constructor would stay 0.
    int width = 0;
    HouseAds ads({0.0, false}, [&width] { return width; });
    for (const BannerSize expected : {BannerSize{360, 50}, BannerSize{600, 60}, BannerSize{1280, 90}}) {
        width = expected.width;
        EXPECT_EQ(ads.anchoredAdaptiveBannerSize(AdsService::fullWidth), expected);
    }
    EXPECT_EQ(ads.anchoredAdaptiveBannerSize(500), (BannerSize{500, 60})) << "a given width is kept";
}

// A banner takes at most 15 % of the screen's height: a phone held turned (360 and 412 dp high) keeps
// its screen, a tablet or desktop (640 dp and more) has the full height.
TEST(HouseAds, BannerTakesAtMostFifteenPercentOfTheScreensHeight) {
    int height = 0;
    HouseAds ads({0.0, false}, [] { return 800; }, [&height] { return height; });
    for (const auto [screen, banner] : {std::pair{360, 54}, std::pair{412, 61}, std::pair{640, 90}, std::pair{1067, 90}}) {
        height = screen;
        EXPECT_EQ(ads.anchoredAdaptiveBannerSize(AdsService::fullWidth), (BannerSize{800, banner})) << screen;
    }
}

TEST(HouseAds, InterstitialLoadsShowsClosesAndNotifies) {
    HouseAds ads({2.0, false}, [] { return 360; });
    const auto interstitial = ads.createInterstitial("inter-id");
    int closed = 0;
    interstitial->setClosedHandler([&] { ++closed; });
    // Unlike a banner's, this early call is not remembered: when the load finishes the state is
    // loaded, not showing.
    interstitial->show();  // nothing loaded yet: no effect
    EXPECT_EQ(ads.interstitialState(), "none");

    interstitial->load(ads.buildRequest());
    EXPECT_EQ(ads.interstitialState(), "loading");
    ads.update(1.9);
    EXPECT_FALSE(interstitial->isLoaded());
    ads.update(0.1);
    EXPECT_TRUE(interstitial->isLoaded());
    EXPECT_EQ(ads.interstitialState(), "loaded");

    interstitial->show();
    EXPECT_EQ(ads.interstitialState(), "showing");
    // Showing uses up the loaded ad, so a new load is needed before the next show.
    EXPECT_FALSE(interstitial->isLoaded());
    interstitial->load(ads.buildRequest());  // ignored while showing
    EXPECT_EQ(closed, 0);
    // The closed handler runs inside this call. A second call finds nothing open, returns false
    // and does not notify again.
    EXPECT_TRUE(ads.closeInterstitial());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads.interstitialState(), "none");
    EXPECT_FALSE(ads.closeInterstitial());
    EXPECT_EQ(closed, 1);

    // The next cycle starts with a new load, as after the closed notification.
    interstitial->load(ads.buildRequest());
    ads.update(2.0);
    EXPECT_EQ(ads.interstitialState(), "loaded");
}

TEST(HouseAds, FailingLoadsLeaveNothingToShow) {
    HouseAds ads({0.0, true}, [] { return 360; });
    test::LogCapture log;
    const auto banner = ads.createBanner("b", ads.anchoredAdaptiveBannerSize(800), BannerPosition::top);
    const auto interstitial = ads.createInterstitial("i");
    banner->load(ads.buildRequest());
    banner->show();
    interstitial->load(ads.buildRequest());
    // Even with a load time of zero the result arrives in update, so a step of 0 seconds is enough
    // to make both loads fail.
    ads.update(0.0);
    EXPECT_EQ(ads.bannerState(), "none");
    EXPECT_EQ(ads.interstitialState(), "none");
    interstitial->show();
    EXPECT_EQ(ads.interstitialState(), "none");
    // Two loads failed and two lines are expected, so showing an interstitial that never loaded
    // must not log as well.
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace cw
