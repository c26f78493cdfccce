#include "game/menu.h"

int menu::gameState = 0;
int menu::whichGame = 0;
int menu::level = 0;
int menu::coins = 0;
std::array<int, 10> menu::gameLock{};
int menu::hoopsToDo = 0;
bool menu::needToSaveCoins = false;
cw::Vec3 menu::tankSize{98.0f, 30.0f, 40.0f};
cw::GameObject* menu::myShip = nullptr;
cw::TextLabel* menu::coinsText = nullptr;
cw::TextLabel* menu::infoText = nullptr;
cw::TextLabel* menu::pauseText = nullptr;
cw::TextLabel* menu::backText = nullptr;
cw::GameObject* menu::shop = nullptr;

void menu::resetShared() {
    gameState = 0;
    whichGame = 0;
    level = 0;
    coins = 0;
    gameLock = {};
    hoopsToDo = 0;
    needToSaveCoins = false;
    tankSize = {98.0f, 30.0f, 40.0f};
    myShip = nullptr;
    coinsText = infoText = pauseText = backText = nullptr;
    shop = nullptr;
}

void menu::describe(cw::BehaviourTypeBuilder<menu>& b) {
    b.field("startSound", &menu::startSound)
        .field("cleanGlassSound", &menu::cleanGlassSound)
        .field("clickSound", &menu::clickSound)
        .field("gameOverSound", &menu::gameOverSound)
        .field("winGameSound", &menu::winGameSound);
    describeFlow(b);
    describeRules(b);
    describeMotion(b);
    describeSpawners(b);
    describeSwitches(b);
    describeServices(b);
}

void menu::onCreate() {}
void menu::onStart() {}
