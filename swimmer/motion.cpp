#include "game/menu.h"

void menu::describeMotion(cw::BehaviourTypeBuilder<menu>& b) {
    b
        .operation("changeView", &menu::changeView);
}

void menu::changeView() {}
void menu::onFixedStep() {}
void menu::motionStep() {}
void menu::placeCamera() {}
