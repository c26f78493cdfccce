#pragma once
// House ads: the desktop's advertising service. The game draws them itself from the state below (a
// banner strip at the top and a full-screen interstitial with a close button, app/house_ads_view.h),
// so every placement rule runs for real without a network. Loads complete after `loadSeconds` of time
// given to update(); with `failLoads` every load fails. Only the latest banner and interstitial
// created are tracked.
#include "platform/ads_service.h"

#include <functional>
#include <string>

namespace cw {

struct HouseAdsOptions {
    double loadSeconds = 2.0;  // 0 or more
    bool failLoads = false;
};

class HouseAds final : public AdsService {
public:
    // `screenWidth` tells the screen's width in dp when asked, the width of a full-width banner;
    // `screenHeight` its height in dp, of which a banner takes at most 15 % (none: no such limit), as the
    // anchored adaptive banners of phone advertising do.
    HouseAds(HouseAdsOptions options, std::function<int()> screenWidth, std::function<int()> screenHeight = {});
    ~HouseAds() override;

    BannerSize anchoredAdaptiveBannerSize(int width) override;
    std::shared_ptr<BannerAd> createBanner(const std::string& adUnitId, BannerSize size,
                                           BannerPosition position) override;
    AdRequest buildRequest() override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;

    // Advances pending loads by `seconds` of game time.
    void update(double seconds);
    // The close button and the console's `ad close`: closes a showing interstitial, which then calls its
    // closed handler (on this thread). Returns false when none was showing.
    bool closeInterstitial();

    // "none" (no banner loaded), "shown" or "hidden".
    std::string bannerState() const;
    // "none", "loading", "loaded" or "showing".
    std::string interstitialState() const;
    // The size of the banner to draw (zero when there is none).
    BannerSize bannerSize() const;

    class Banner;
    class Interstitial;

private:
    HouseAdsOptions options_;
    std::function<int()> screenWidth_;
    std::function<int()> screenHeight_;
    std::shared_ptr<Banner> banner_;
    std::shared_ptr<Interstitial> interstitial_;
};

}  // namespace cw
