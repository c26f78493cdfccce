/*
 * Mirrors the advertising service's state onto widgets looked up by name in the loaded scene.
 * State flows one way, from the service through show() to the widgets. Presses flow back, either
 * to the browser or through close() to the service. attach() has to follow the scene's loading,
 * since until then there are no widgets to show or wire.
 */
#include "app/house_ads_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/widgets/button.h"
#include "engine/widgets/screen_rect.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_system.h"
#include "platform/ads_house.h"
#include "platform/browser.h"

namespace {

void onPress(cw::GameObject* object, std::function<void()> handler) {
    if (auto* button = object ? object->get<cw::Button>() : nullptr) button->addClickHandler(std::move(handler));
}

void setShown(const cw::ObjectRef& object, bool shown) {
    if (object && object->active() != shown) object->setActive(shown);
}

}  // namespace

// At 320 dpi this gives 2 pixels per dp.
float pixelsPerDp(const cw::Screen& screen) { return screen.dpi > 0.0f ? screen.dpi / 160.0f : 1.0f; }

HouseAdsView::HouseAdsView(cw::Engine& engine, cw::HouseAds& ads, cw::Browser& browser, std::string storeLink)
    : engine_(engine), ads_(ads), browser_(browser), storeLink_(std::move(storeLink)) {}

void HouseAdsView::attach() {
    cw::Scene& scene = engine_.scene();
    banner_ = scene.findByName("houseBanner");
    interstitial_ = scene.findByName("houseInterstitial");
    closeButton_ = scene.findByName("houseAdClose");
    if (!banner_ || !interstitial_ || !closeButton_) {
        cw::logLine("ADS", "the scene has no \"houseBanner\", \"houseInterstitial\" and \"houseAdClose\": "
                           "the house advertisements are not shown");
        return;
    }
    const auto openStore = [this] { browser_.open(storeLink_); };
    // The handlers capture `this`, so the view must outlive the buttons' use; GameSession::stop()
    // resets the world before destroying it.
    onPress(banner_.get(), openStore);
    onPress(scene.findByName("houseAdPicture"), openStore);
    onPress(closeButton_.get(), [this] { close(); });
    if (cw::GameObject* link = scene.findByName("houseAdLink"))
        if (auto* label = link->get<cw::TextLabel>()) label->setText(storeLink_);
    show();
}

void HouseAdsView::show() {
    const bool bannerShown = ads_.bannerState() == "shown";
    // Placed before it is activated, so a banner never appears with stale anchors; repeating this
    // on each call follows changes of screen size or dpi.
    if (bannerShown && banner_) placeBanner(*banner_);
    setShown(banner_, bannerShown);
    setShown(interstitial_, ads_.interstitialState() == "showing");
}

void HouseAdsView::placeBanner(cw::GameObject& banner) {
    auto* rect = banner.get<cw::ScreenRect>();
    const cw::Screen& screen = engine_.screen();
    if (!rect || screen.width <= 0 || screen.height <= 0) return;
    const float scale = pixelsPerDp(screen);
    const cw::BannerSize size = ads_.bannerSize();
    // Anchors are fractions of the screen: 320x50 dp at 320 dpi on 1280x720 pixels is 0.5 wide and
    // about 0.139 high, so x runs from 0.25 to 0.75 and y from about 0.861 to 1. The caps keep an
    // oversized banner within the screen.
    const float width = std::min(float(size.width) * scale, float(screen.width)) / float(screen.width);
    const float height = std::min(float(size.height) * scale, float(screen.height)) / float(screen.height);
    rect->setAnchors({0.5f - width / 2.0f, 1.0f - height}, {0.5f + width / 2.0f, 1.0f});
    rect->setOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
}

// takeBack() is tested last, so the key is taken only while the close button is active; otherwise
// the game still receives it.
void HouseAdsView::beginFrame(cw::Engine& engine) {
    // The back key closes a full-screen advertisement, as on a phone, and goes no further.
    if (closeButton_ && closeButton_->activeInTree() && engine.input().takeBack())
        if (auto* ui = engine.system<cw::UiSystem>()) ui->press(*closeButton_);
}

void HouseAdsView::close() {
    ads_.closeInterstitial();
    show();
}
