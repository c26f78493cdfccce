#include "game/menu.h"

void menu::describeFlow(cw::BehaviourTypeBuilder<menu>& b) {
    b
        .operation("startGame", &menu::startGame)
        .operation("showStart", &menu::showStart)
        .operation("showTitle", &menu::showTitle)
        .operation("hideInfo", &menu::hideInfo)
        .operation("onPause", &menu::onPause)
        .operation("onBack", &menu::onBack);
}

void menu::startGame() {}
void menu::showStart() {}
void menu::showTitle() {}
void menu::hideInfo() {}
void menu::onPause() {}
void menu::onBack() {}
void menu::onFrame() {}
void menu::onApplicationQuit() {}
void menu::onApplicationBackground() {}
