#pragma once
// The mobile advertising service as the game's advert placement uses it: one banner at the top of the
// screen and one reusable full-screen (interstitial) advertisement. The phone build puts the real
// advertising SDK behind these classes; the desktop build uses house ads (ads_house.h).
// All calls are made from the game's main loop.
#include <functional>
#include <memory>
#include <string>

namespace cw {

// A banner's size in density-independent pixels.
struct BannerSize {
    int width = 0;
    int height = 0;

    bool operator==(const BannerSize&) const = default;
};

// A request to load an advertisement with. Built by the service, with no options.
struct AdRequest {};

enum class BannerPosition { top };

class BannerAd {
public:
    virtual ~BannerAd() = default;
    // Starts loading; the banner appears once loaded, if it is shown. A failed load leaves no banner.
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows a loaded advertisement; does nothing when none is loaded.
    virtual void show() = 0;
    // Called when a shown advertisement has been closed. The service may call it from another thread:
    // the handler must do no more than schedule work on the game's main loop (a delayed call by name).
    // Replaces any earlier handler; an empty function removes it.
    virtual void setClosedHandler(std::function<void()> handler) = 0;
};

class AdsService {
public:
    // Stands for the whole screen width in anchoredAdaptiveBannerSize.
    static constexpr int fullWidth = -1;

    virtual ~AdsService() = default;
    // The anchored adaptive banner size for the current orientation at `width` (dp, or fullWidth).
    virtual BannerSize anchoredAdaptiveBannerSize(int width) = 0;
    virtual std::shared_ptr<BannerAd> createBanner(const std::string& adUnitId, BannerSize size,
                                                   BannerPosition position) = 0;
    virtual AdRequest buildRequest() = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace cw
