#pragma once
// The house advertisements on screen. The desktop's advertising service (platform/ads_house.h) keeps
// the banner and the full-screen advertisement as state; this view shows that state with the game's
// own widgets, so the window, the console's screenshots and the browser build draw them:
// - "houseBanner": at the top of the screen, centred, at the banner's size in dp (160 dp an inch, by
//   the screen's dpi; a pixel a dp when the screen does not say), while the service shows it. Its
//   canvas comes before the game's own, so the coin count stays readable on the banner's strip;
// - "houseInterstitial": in the scene's last canvas, "houseAds", over everything else and taking
//   every pointer, while one is showing. Its button
//   "houseAdClose" closes it, and so does the back key, which the game then does not see.
// Pressing the banner or the full-screen picture ("houseAdPicture") opens the store link in the
// browser, as a press on an advertisement does; "houseAdLink" shows the link.
//
// It is an engine system: the back key is answered in the frame's input step, before any behaviour
// runs. show() is called after every frame's advertising update, and after a close.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace cw {
class HouseAds;
class Browser;
}  // namespace cw

// Screen pixels per density-independent pixel: 160 dp an inch, by the screen's dpi; 1 when the
// screen does not say.
float pixelsPerDp(const cw::Screen& screen);

class HouseAdsView : public cw::EngineSystem {
public:
    // The engine, the service and the browser must outlive the view.
    HouseAdsView(cw::Engine& engine, cw::HouseAds& ads, cw::Browser& browser, std::string storeLink);

    // Finds the advertisement widgets in the scene just loaded, wires their buttons and shows the
    // service's state. A scene without them shows no advertisement (a line in the log says so).
    void attach();
    // Puts the widgets in step with the service: shown or hidden, the banner at its size.
    void show();

    void beginFrame(cw::Engine& engine) override;

private:
    void placeBanner(cw::GameObject& banner);
    void close();

    cw::Engine& engine_;
    cw::HouseAds& ads_;
    cw::Browser& browser_;
    std::string storeLink_;
    cw::ObjectRef banner_;
    cw::ObjectRef interstitial_;
    cw::ObjectRef closeButton_;
};
