#include "game/menu.h"

void menu::describeServices(cw::BehaviourTypeBuilder<menu>& b) {
    b
        .operation("shareIt", &menu::shareIt)
        .operation("actuallyDoshare", &menu::actuallyDoshare)
        .operation("startToLoadInterstitials", &menu::startToLoadInterstitials)
        .operation("OnInterstitialClosed", &menu::OnInterstitialClosed)
        .operation("showInter", &menu::showInter)
        .operation("hideBanner", &menu::hideBanner)
        .operation("showBanner", &menu::showBanner);
}

void menu::startToLoadInterstitials() {}
void menu::OnInterstitialClosed() {}
void menu::showInter() {}
void menu::hideBanner() {}
void menu::showBanner() {}
void menu::advertisingSetUp() {}
