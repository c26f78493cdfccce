// Advertising placement: a banner at the top on the menus, hidden during games, and a full-screen
// advertisement shortly after a game ends or is left. Active only in the build variants of
// advertisingActive (game/build_variant.h); elsewhere, and when the set-up failed and left a handle
// empty, every operation here does nothing.
//
// Threads: the service may report a closed interstitial on its own thread. The handler set here only
// raises an atomic flag; the controller's per-frame loop takes the flag on the main loop and calls
// OnInterstitialClosed there, which schedules the reload by name. Nothing else here leaves the main loop.
#include <exception>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/build_variant.h"
#include "game/game_context.h"
#include "game/menu.h"
#include "platform/ads_service.h"
#include "platform/settings.h"

void menu::describeServices(cw::BehaviourTypeBuilder<menu>& b) {
    b.operation("shareIt", &menu::shareIt)
        .operation("actuallyDoshare", &menu::actuallyDoshare)
        .operation("startToLoadInterstitials", &menu::startToLoadInterstitials)
        .operation("OnInterstitialClosed", &menu::OnInterstitialClosed)
        .operation("showInter", &menu::showInter)
        .operation("hideBanner", &menu::hideBanner)
        .operation("showBanner", &menu::showBanner);
}

void menu::advertisingSetUp() {
    if (!advertisingActive(platformVersion)) return;
    // Advertising is an extra: whatever goes wrong here, the game starts without it.
    try {
        const GameContext& context = gameContext();
        cw::AdsService* ads = context.ads;
        if (!ads) throw std::runtime_error("no advertising service");
        if (context.settings) {
            ANDROID_BANNERS_AD_UNIT_ID = context.settings->ANDROID_BANNERS_AD_UNIT_ID;
            ANDROID_INTERSTITIAL_AD_UNIT_ID = context.settings->ANDROID_INTERSTITIAL_AD_UNIT_ID;
        }
        adaptiveSize = std::make_shared<cw::BannerSize>(ads->anchoredAdaptiveBannerSize(cw::AdsService::fullWidth));
        bannerView = ads->createBanner(ANDROID_BANNERS_AD_UNIT_ID, *adaptiveSize, cw::BannerPosition::top);
        if (!bannerView) throw std::runtime_error("no banner");
        banner_request = std::make_shared<cw::AdRequest>(ads->buildRequest());
        bannerView->load(*banner_request);
        bannerView->show();

        interstitial = ads->createInterstitial(ANDROID_INTERSTITIAL_AD_UNIT_ID);
        if (!interstitial) throw std::runtime_error("no interstitial");
        interstitial->setClosedHandler([closed = interstitialClosed_] { closed->store(true); });
        inter_request = std::make_shared<cw::AdRequest>(ads->buildRequest());
        callLater("startToLoadInterstitials", 20.0f);
    } catch (const std::exception& e) {
        cw::logLine("ADS", std::string("advertising set-up failed, playing without: ") + e.what());
    } catch (...) {
        cw::logLine("ADS", "advertising set-up failed, playing without");
    }
}

void menu::takeAdNotifications() {
    if (interstitialClosed_->exchange(false)) OnInterstitialClosed();
}

void menu::startToLoadInterstitials() {
    if (advertisingActive(platformVersion) && interstitial && inter_request) interstitial->load(*inter_request);
}

void menu::OnInterstitialClosed() { callLater("startToLoadInterstitials", 20.0f); }

// showInter and showBanner come by delayed calls (after a result, a back, a share); by then the player
// may have started a game or opened the shop, which no advertisement may cover.
void menu::showInter() {
    if (advertisingActive(platformVersion) && interstitial && interstitial->isLoaded() && onMenus())
        interstitial->show();
}

void menu::hideBanner() {
    if (advertisingActive(platformVersion) && bannerView) bannerView->hide();
}

void menu::showBanner() {
    if (advertisingActive(platformVersion) && bannerView && onMenus()) bannerView->show();
}
