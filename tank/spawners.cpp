#include "game/menu.h"

void menu::describeSpawners(cw::BehaviourTypeBuilder<menu>& b) {
    b
        .operation("addFish", &menu::addFish)
        .operation("addPiranha", &menu::addPiranha)
        .operation("addsplat", &menu::addsplat)
        .operation("addGems", &menu::addGems)
        .operation("addHoops", &menu::addHoops)
        .operation("addBoughtItems", &menu::addBoughtItems)
        .operation("addCrab", &menu::addCrab)
        .operation("addNemo", &menu::addNemo)
        .operation("addPuffer", &menu::addPuffer)
        .operation("addStingray", &menu::addStingray)
        .operation("addPearl", &menu::addPearl)
        .operation("addBridge", &menu::addBridge)
        .operation("addChest", &menu::addChest)
        .operation("addLobster", &menu::addLobster)
        .operation("addRuins", &menu::addRuins)
        .operation("addSeahorse", &menu::addSeahorse)
        .operation("addSquid", &menu::addSquid)
        .operation("addOctopus", &menu::addOctopus)
        .operation("addJellyfish", &menu::addJellyfish)
        .operation("addCastle", &menu::addCastle)
        .operation("addStones", &menu::addStones)
        .operation("addSub", &menu::addSub)
        .operation("addStarfish", &menu::addStarfish);
}

void menu::addFish() {}
void menu::addPiranha() {}
void menu::addsplat() {}
void menu::addGems() {}
void menu::addHoops() {}
void menu::addBoughtItems() {}
void menu::addCrab() {}
void menu::addNemo() {}
void menu::addPuffer() {}
void menu::addStingray() {}
void menu::addPearl() {}
void menu::addBridge() {}
void menu::addChest() {}
void menu::addLobster() {}
void menu::addRuins() {}
void menu::addSeahorse() {}
void menu::addSquid() {}
void menu::addOctopus() {}
void menu::addJellyfish() {}
void menu::addCastle() {}
void menu::addStones() {}
void menu::addSub() {}
void menu::addStarfish() {}
