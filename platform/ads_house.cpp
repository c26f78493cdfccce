/*
 * Advertisement loading is imitated with timers, and the resulting state is kept for the game to
 * draw. Time given to update reaches the latest banner and interstitial, and a finished wait
 * either sets the loaded flag or logs a failure. An interstitial goes from none through loading
 * and loaded to showing, and closing it leads back to none, so each showing needs a new load.
 */
#include "platform/ads_house.h"

#include <algorithm>

#include "engine/core/log.h"

namespace cw {

// Waits out a load on game time; reports once whether it succeeded.
class LoadTimer {
public:
    // Starting during a wait would begin it again from the full time, so both load methods check
    // running() first.
    void start(double seconds) {
        running_ = true;
        remaining_ = seconds;
    }
    bool running() const { return running_; }
    // True when the load finished in this step.
    bool advance(double seconds) {
        if (!running_) return false;
        // With a 2 second load and steps of 0.5, the fourth call returns true and later calls
        // return false until the next start.
        remaining_ -= seconds;
        // Frame times summed in floating point fall a hair short of the delay; that counts as reached.
        if (remaining_ > 1e-9) return false;
        running_ = false;
        return true;
    }

private:
    bool running_ = false;
    double remaining_ = 0.0;
};

class HouseAds::Banner final : public BannerAd {
public:
    Banner(HouseAdsOptions options, BannerSize size) : options_(options), size_(size) {}

    void load(const AdRequest&) override {
        if (!timer_.running()) timer_.start(options_.loadSeconds);
    }
    // Only the wish is recorded, so show() may come before the load ends; the banner then appears
    // as soon as it is loaded.
    void show() override { visible_ = true; }
    void hide() override { visible_ = false; }

    void advance(double seconds) {
        if (!timer_.advance(seconds)) return;
        if (options_.failLoads) logLine("ADS", "house banner failed to load");
        else loaded_ = true;
    }
    std::string state() const { return !loaded_ ? "none" : visible_ ? "shown" : "hidden"; }
    // A hidden banner still reports its size, so a caller that draws must look at state() as well.
    BannerSize size() const { return loaded_ ? size_ : BannerSize{}; }

private:
    HouseAdsOptions options_;
    BannerSize size_;
    LoadTimer timer_;
    bool loaded_ = false;
    bool visible_ = false;
};

class HouseAds::Interstitial final : public InterstitialAd {
public:
    explicit Interstitial(HouseAdsOptions options) : options_(options) {}

    void load(const AdRequest&) override {
        // One advertisement is held at a time: a request while one is loaded or loading is dropped
        // silently.
        if (showing_) {
            logLine("ADS", "house interstitial load ignored while it is showing");
        } else if (!loaded_ && !timer_.running()) {
            timer_.start(options_.loadSeconds);
        }
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        if (!loaded_) return;
        // Showing uses up the loaded advertisement, so isLoaded() is false from here until another
        // load finishes.
        loaded_ = false;
        showing_ = true;
    }
    void setClosedHandler(std::function<void()> handler) override { closed_ = std::move(handler); }

    void advance(double seconds) {
        if (!timer_.advance(seconds)) return;
        if (options_.failLoads) logLine("ADS", "house interstitial failed to load");
        else loaded_ = true;
    }
    bool close() {
        if (!showing_) return false;
        // Cleared before the handler runs, so the handler can call load() at once; with the flag
        // still set, that load would be ignored.
        showing_ = false;
        // A copy: the handler may replace itself.
        if (const auto handler = closed_) handler();
        return true;
    }
    std::string state() const {
        return showing_ ? "showing" : loaded_ ? "loaded" : timer_.running() ? "loading" : "none";
    }

private:
    HouseAdsOptions options_;
    LoadTimer timer_;
    bool loaded_ = false;
    bool showing_ = false;
    std::function<void()> closed_;
};

HouseAds::HouseAds(HouseAdsOptions options, std::function<int()> screenWidth, std::function<int()> screenHeight)
    : options_(options), screenWidth_(std::move(screenWidth)), screenHeight_(std::move(screenHeight)) {}

HouseAds::~HouseAds() = default;

BannerSize HouseAds::anchoredAdaptiveBannerSize(int width) {
    const int dp = width == fullWidth ? screenWidth_() : width;
    // The heights of the anchored adaptive sizes: phone, large phone or small tablet, tablet; never more
    // than 15 % of the screen's height, so a phone held turned keeps most of its screen.
    const int height = dp < 468 ? 50 : dp < 728 ? 60 : 90;
    // On a screen 844 dp wide and 390 dp high, the 90 is cut to 390 * 15 / 100 = 58, as integer
    // division drops the fraction. Without a height function the value stays uncut.
    return {dp, screenHeight_ ? std::min(height, screenHeight_() * 15 / 100) : height};
}

std::shared_ptr<BannerAd> HouseAds::createBanner(const std::string&, BannerSize size, BannerPosition) {
    // An earlier banner stays valid for whoever still holds it, but update no longer reaches it,
    // so a load pending there never finishes.
    banner_ = std::make_shared<Banner>(options_, size);
    return banner_;
}

AdRequest HouseAds::buildRequest() { return {}; }

std::shared_ptr<InterstitialAd> HouseAds::createInterstitial(const std::string&) {
    interstitial_ = std::make_shared<Interstitial>(options_);
    return interstitial_;
}

void HouseAds::update(double seconds) {
    if (banner_) banner_->advance(seconds);
    if (interstitial_) interstitial_->advance(seconds);
}

bool HouseAds::closeInterstitial() { return interstitial_ && interstitial_->close(); }

std::string HouseAds::bannerState() const { return banner_ ? banner_->state() : "none"; }

std::string HouseAds::interstitialState() const { return interstitial_ ? interstitial_->state() : "none"; }

BannerSize HouseAds::bannerSize() const { return banner_ ? banner_->size() : BannerSize{}; }

}  // namespace cw
