// The controller's state machine: the per-frame loop that turns a start request into a game, the start
// of each mini game, the screens between games, pause, back and quitting.
#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/screen_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/menu.h"

void menu::describeFlow(cw::BehaviourTypeBuilder<menu>& b) {
    b.operation("startGame", &menu::startGame)
        .operation("showStart", &menu::showStart)
        .operation("showTitle", &menu::showTitle)
        .operation("hideInfo", &menu::hideInfo)
        .operation("onPause", &menu::onPause)
        .operation("onBack", &menu::onBack);
}

namespace {

// Where the pause label sits: top-right while a game runs, in the middle of the screen while paused.
constexpr cw::Vec2 pauseCornerMin{0.71f, 0.9f}, pauseCornerMax{0.99f, 0.99f};
constexpr cw::Vec2 pauseMiddleMin{0.2f, 0.4f}, pauseMiddleMax{0.8f, 0.6f};

void placeLabel(cw::TextLabel* label, cw::Vec2 bottomLeftAnchor, cw::Vec2 topRightAnchor) {
    if (!label) return;
    if (auto* rect = label->object().get<cw::ScreenRect>()) rect->setAnchors(bottomLeftAnchor, topRightAnchor);
}

void showLabel(cw::TextLabel* label, bool shown) {
    if (label) label->setEnabled(shown);
}

void setActive(cw::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

cw::Slider* timerSlider(cw::GameObject* swimtimer) { return swimtimer ? swimtimer->get<cw::Slider>() : nullptr; }

// The calls that a finished or abandoned game, its result and the menus may leave pending. Each of them
// would reach into the next game: showStart would bring back the main panel and stop its game check,
// hideInfo would hide its instruction or result early, showInter and showBanner would cover it.
constexpr const char* callsLeftBehind[] = {"showStart", "showTitle", "showInter", "hideInfo", "showBanner",
                                           "gameControl"};

}  // namespace

void menu::playClip(const cw::ClipRef& clip) {
    if (!myAudio) return;
    myAudio->setClip(clip);
    myAudio->play();
}

void menu::showInfo(bool shown) {
    if (infoText) infoText->setEnabled(shown);
    if (infoTextBack) infoTextBack->setEnabled(shown);
}

void menu::onFrame() {
    takeAdNotifications();
    if (gameState == startRequested) {
        gameState = idle;
        if (whichGame == shareEntry) {
            shareIt();
        } else if (whichGame != moreGamesEntry) {
            setActive(mainPanel, false);
            callLater("startGame", 0.1f);
        }
    }
    if (gameState == playing && engine().input().takeBack()) onBack();
    placeCamera();
}

void menu::startGame() {
    for (const char* call : callsLeftBehind) cancelCall(call);
    cleanUp();
    addBoughtItems();
    playClip(startSound);
    showLabel(backText, true);
    showLabel(pauseText, true);
    if (myShip) {
        myShip->setPosition(myShipStartPos);
        myShip->setLocalRotation(myShipStarRot);
    }
    setActive(sponge, false);
    hideBanner();
    setActive(swimtimer, false);

    auto repeat = [this](int times, void (menu::*spawn)()) {
        for (int i = 0; i < times; ++i) (this->*spawn)();
    };
    std::string instruction;
    switch (whichGame) {
    case freeSwim:
        repeat(20, &menu::addFish);
        instruction = cw::playerText("Tilt or touch to swim");
        break;
    case bubblesGame:
        repeat(20, &menu::addFish);
        instruction = cw::playerText("Turn on the Bubbles");
        bubblesOff();
        break;
    case cleanGlass:
        repeat(level * 5, &menu::addsplat);
        repeat(10, &menu::addFish);
        instruction = cw::playerText("clean glass");
        setActive(sponge, true);
        if (level == 4) setSwimTimer(120);
        if (level == 5) setSwimTimer(90);
        break;
    case piranhaGame:
        repeat(30, &menu::addFish);
        repeat(level, &menu::addPiranha);
        instruction = cw::playerText("Catch Piranha fish");
        break;
    case hoopsGame:
        repeat(20, &menu::addFish);
        addHoops();
        instruction = cw::playerText("swim through hoops");
        if (level >= 3) setSwimTimer(120);
        break;
    case gemsGame:
        repeat(30, &menu::addFish);
        repeat(5, &menu::addGems);
        instruction = cw::playerText("Catch the Gems");
        setSwimTimer(60);
        break;
    default:
        break;
    }
    // The instruction replaces the title for the first seconds of the game.
    if (infoText) infoText->setText(instruction);
    showInfo(true);
    callLater("hideInfo", 3.0f);

    setActive(mainPanel, false);
    if (cw::Slider* slider = timerSlider(swimtimer)) slider->setValue(slider->maxValue());
    gameState = playing;
    callRepeating("gameControl", 0.1f, 1.0f);
    setActive(joystickPanel, true);
}

void menu::showStart() {
    setActive(joystickPanel, false);
    cancelCall("gameControl");
    cancelCall("hideInfo");
    hideInfo();
    showTitle();
    setActive(swimtimer, false);
    showLabel(pauseText, false);
    showLabel(backText, false);
    setActive(mainPanel, true);
    showBanner();
}

bool menu::onMenus() const {
    return gameState == idle && mainPanel && mainPanel->activeInTree() && !(shop && shop->active());
}

void menu::showTitle() {
    if (infoText) infoText->setText(cw::playerText("Coralwick"));
    showInfo(true);
}

void menu::hideInfo() {
    if (helpPicture) helpPicture->setEnabled(false);
    showInfo(false);
}

void menu::onPause() {
    cw::Clock& clock = engine().clock();
    if (clock.timeScale() != 0.0f) {
        placeLabel(pauseText, pauseMiddleMin, pauseMiddleMax);
        clock.setTimeScale(0.0f);
    } else {
        placeLabel(pauseText, pauseCornerMin, pauseCornerMax);
        clock.setTimeScale(1.0f);
    }
    playClip(clickSound);
}

void menu::onBack() {
    placeLabel(pauseText, pauseCornerMin, pauseCornerMax);
    showLabel(pauseText, false);
    showLabel(backText, false);
    gameState = idle;
    showStart();
    callLater("showInter", 1.0f);
    saveCoins();
    engine().clock().setTimeScale(1.0f);
}

void menu::onAppQuit() { saveCoins(); }

// A phone may end an app in the background without a quit, so the coins of a game in progress are
// saved here too. The app calls this from its event filter, possibly on another thread; saveCoins
// goes through the locked store access of game/saved_state.h.
void menu::onAppBackground() { saveCoins(); }
