#include "game/menu.h"

void menu::describeSwitches(cw::BehaviourTypeBuilder<menu>& b) {
    b
        .operation("showHelp", &menu::showHelp)
        .operation("soundOnOff", &menu::soundOnOff)
        .operation("fishShop", &menu::fishShop)
        .operation("hideShop", &menu::hideShop)
        .operation("www", &menu::www)
        .operation("moreGames", &menu::moreGames);
}

void menu::showHelp() {}
void menu::soundOnOff() {}
void menu::fishShop() {}
void menu::hideShop() {}
void menu::www() {}
void menu::moreGames() {}
