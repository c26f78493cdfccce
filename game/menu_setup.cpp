// The controller's shared state, its operation table, and what it does when it is created and when
// the scene starts.
#include <string>

#include "engine/core/render_components.h"
#include "engine/physics/body.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "engine/audio/sound_source.h"
#include "game/game_context.h"
#include "game/menu.h"
#include "game/saved_keys.h"
#include "game/saved_state.h"
#include "platform/device_services.h"
#include "game/build_variant.h"

// Start-up runs in two steps: onCreate finds the swimmer and opens the saved store, then onStart
// reads the coins and locks from that store, looks up scene objects by name and fills the tank
// with fish. A lookup that finds nothing leaves a null pointer, so the code here tests a pointer
// before going through it. The statics outlive any one controller, so resetShared has to clear
// them before the next scene's controller fills them again.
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

// The values repeat the definitions above, so a changed default must be changed in both places.
// The pointers are cleared because they would otherwise still refer to objects of the previous
// scene.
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
        .field("winGameSound", &menu::winGameSound)
        .field("piranhaCaughtSound", &menu::piranhaCaughtSound)
        .field("gemCaughtSound", &menu::gemCaughtSound)
        .field("bubbleSwitchSound", &menu::bubbleSwitchSound);
    describeFlow(b);
    describeRules(b);
    describeMotion(b);
    describeSpawners(b);
    describeSwitches(b);
    describeServices(b);
}

namespace {

// Null means either that no object has this name or that the object carries no text label.
cw::TextLabel* labelOf(cw::Scene& scene, const char* name) {
    cw::GameObject* object = scene.findByName(name);
    return object ? object->get<cw::TextLabel>() : nullptr;
}

cw::Image* imageOf(cw::Scene& scene, const char* name) {
    cw::GameObject* object = scene.findByName(name);
    return object ? object->get<cw::Image>() : nullptr;
}

// Finds a scene object by name and makes it inactive (it starts hidden).
cw::GameObject* findHidden(cw::Scene& scene, const char* name) {
    cw::GameObject* object = scene.findByName(name);
    if (object) object->setActive(false);
    return object;
}

}  // namespace

void menu::onCreate() {
    cw::Scene& world = scene();
    if (cw::GameObject* camera = world.findByName("mainCamera"))
        if (auto* lens = camera->get<cw::Camera>()) lens->aspect = 2.0f;
    myShip = world.findByName("Player");
    GameContext& context = gameContext();
    // Opening marks every key as not loaded, so it has to come before the reads in onStart;
    // opening after them would make later saves of the coins and locks be refused.
    if (context.device) savedState::open(context.device->uniqueIdentifier());
}

void menu::onStart() {
    cw::Scene& world = scene();
    GameContext& context = gameContext();

    if (advertisingActive(platformVersion)) advertisingSetUp();
    if (context.device) context.device->keepScreenAwake();

    coinsText = labelOf(world, "coins");
    // This read also marks the coins as loaded, which later saves depend on. A stored -5 becomes
    // 0, and a missing value gives 2500 or 250 depending on the build variant.
    coins = savedState::readWithin(savedKeys::coins, savedKeys::defaultCoins(platformVersion), 0,
                                   savedKeys::maxCoins);
    if (coinsText) coinsText->setText(cw::Phrase("coins {coins}").with("coins", coins));

    infoText = labelOf(world, "helpInfo");
    infoTextBack = imageOf(world, "infoBack");
    showTitle();

    pauseText = labelOf(world, "pause");
    backText = labelOf(world, "backOutOfGame");
    if (pauseText) pauseText->setEnabled(false);
    if (backText) backText->setEnabled(false);

    myAudio = object().get<cw::SoundSource>();
    if (myShip)
        if (auto* body = myShip->get<cw::Body>()) body->setMaxAngularVelocity(1.0f);

    // The controller sits on the swimmer, so its own pose is the swimmer's start pose. The desired
    // rotation begins as that same pose in Euler angles, so the first target is where the swimmer
    // already points.
    myShipStartPos = object().position();
    myShipStarRot = object().localRotation();
    myShipDesiredRot = cw::quatToEuler(myShipStarRot);

    mainPanel = world.findByName("mainPanel");
    for (int i = 0; i < 20; ++i) addFish();

    bubbles = findHidden(world, "bubble part");
    bubbleSwitch = world.findByName("bubbleSwitch");
    helpPicture = imageOf(world, "helpPicture");
    if (helpPicture) helpPicture->setEnabled(false);
    // Called only after the bubble objects have been looked up, since both members are null until
    // then.
    bubblesOn();

    // A stored 0 is raised to 1 and a stored 9 is lowered to 6, so level 1 stays open in every
    // game. The array has ten entries to match gameLockCount; raising the count alone would write
    // past its end.
    for (int game = 0; game < savedKeys::gameLockCount; ++game)
        gameLock[game] = savedState::readWithin(savedKeys::gameLockKey(game), savedKeys::defaultGameLock,
                                                savedKeys::defaultGameLock, savedKeys::maxGameLock);

    sponge = findHidden(world, "sponge");
    shop = findHidden(world, "ShopCanvas");
    swimtimer = findHidden(world, "swimTimer");
    joystickPanel = findHidden(world, "myJoystickPanel");
    // Unlike the four objects above, this one keeps the active state the scene gave it.
    boughtItemsContainer = world.findByName("boughtBox");
}
