#include "game/menu.h"

void menu::describeRules(cw::BehaviourTypeBuilder<menu>& b) {
    b
        .operation("gameControl", &menu::gameControl)
        .operation("gameOver", &menu::gameOver)
        .operation("outOfTime", &menu::outOfTime)
        .operation("unlockNext", &menu::unlockNext)
        .operation("cleanUp", &menu::cleanUp)
        .operation("bubblesOn", &menu::bubblesOn)
        .operation("bubblesOff", &menu::bubblesOff)
        .operation("enableBubbleSwitch", &menu::enableBubbleSwitch)
        .operation("saveCoins", &menu::saveCoins)
        .operation("setSwimTimer", &menu::setSwimTimer);
}

void menu::gameControl() {}
void menu::gameOver() {}
void menu::outOfTime() {}
void menu::unlockNext() {}
void menu::cleanUp() {}
void menu::bubblesOn() {}
void menu::bubblesOff() {}
void menu::enableBubbleSwitch() {}
void menu::saveCoins() {}
void menu::setSwimTimer(int /*howLong*/) {}
void menu::onContact(cw::GameObject& /*other*/) {}
void menu::onTrigger(cw::GameObject& /*other*/) {}
