// The controller's small switches: help, sound, opening and closing the shop, the maker's web page
// and the more-games button. Each is bound to a button in the scene. The sound switch turns the sound
// off, and back on at the level the settings panel chose (full, until one is chosen).
#include <algorithm>
#include <array>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/game_context.h"
#include "game/menu.h"
#include "game/saved_keys.h"
#include "game/saved_state.h"
#include "platform/browser.h"
#include "platform/player_options.h"
#include "platform/settings.h"
#include "ui/key_hint.h"

void menu::describeSwitches(cw::BehaviourTypeBuilder<menu>& b) {
    b
        .operation("showHelp", &menu::showHelp)
        .operation("soundOnOff", &menu::soundOnOff)
        .operation("fishShop", &menu::fishShop)
        .operation("hideShop", &menu::hideShop)
        .operation("www", &menu::www)
        .operation("moreGames", &menu::moreGames);
}

namespace {

struct Help {
    const char* picture;  // sprite; nullptr: the picture is left as it is
    const char* text;
};

// By game number, for the games 0 to 5. The bubbles text has no trailing blank.
constexpr std::array<Help, 6> helpByGame{{
    {nullptr, cw::playerText("Tilt or touch to swim")},
    {"help1", cw::playerText("Turn on Bubbles")},
    {"help2", cw::playerText("Clean the Glass")},
    {"help3", cw::playerText("Catch piranha, it wont bite you ... hopefully")},
    {"help4", cw::playerText("Swim through the hoops")},
    {"help5", cw::playerText("Catch the falling gems")},
}};

constexpr float helpSeconds = 3.0f;

}  // namespace

void menu::showHelp() {
    playClip(clickSound);
    if (gameState == idle) {
        if (infoText) infoText->setText(keyHint::menusHelp);
        showInfo(true);
        return;
    }
    if (whichGame >= 0 && whichGame < static_cast<int>(helpByGame.size())) {
        const Help& help = helpByGame[static_cast<std::size_t>(whichGame)];
        if (help.picture && helpPicture) {
            helpPicture->setSprite(help.picture);
            helpPicture->setEnabled(true);
        }
        if (infoText) infoText->setText(help.text);
    }
    // Each press starts the 3 seconds afresh; the game goes on meanwhile.
    cancelCall("hideInfo");
    showInfo(true);
    callLater("hideInfo", helpSeconds);
}

namespace {

cw::Image* soundFace(cw::Scene& scene) {
    cw::GameObject* button = scene.findByName("soundButton");
    return button ? button->get<cw::Image>() : nullptr;
}

float chosenLevel() {
    const GameContext& context = gameContext();
    return context.options ? context.options->volume : 1.0f;
}

}  // namespace

bool menu::soundOn() {
    auto* audio = engine().system<cw::AudioSystem>();
    if (!audio) return false;
    // A level of 0 sounds the same on and off: the switch's face tells them apart.
    if (const float level = chosenLevel(); level > 0.0f) return audio->masterVolume() == level;
    const cw::Image* face = soundFace(scene());
    return !face || face->sprite() != "soundOff";
}

void menu::soundOnOff() {
    auto* audio = engine().system<cw::AudioSystem>();
    if (!audio) return;
    cw::Image* face = soundFace(scene());
    if (soundOn()) {
        audio->setMasterVolume(0.0f);
        if (face) face->setSprite("soundOff");
    } else {
        audio->setMasterVolume(chosenLevel());
        if (face) face->setSprite("soundOn");
        playClip(clickSound);
    }
}

void menu::setSoundLevel(float level) {
    GameContext& context = gameContext();
    if (!context.options) return;
    const bool on = soundOn();
    context.options->volume = std::clamp(level, 0.0f, 1.0f);
    if (auto* audio = engine().system<cw::AudioSystem>(); audio && on) audio->setMasterVolume(context.options->volume);
}

void menu::fishShop() {
    playClip(clickSound);
    hideBanner();
    if (shop) shop->setActive(true);
}

void menu::hideShop() {
    if (shop) shop->setActive(false);
    showBanner();
    saveCoins();
}

// The address is a setting; the browser opens http and https addresses only and logs a refusal.
void menu::www() {
    const GameContext& context = gameContext();
    if (context.browser && context.settings) context.browser->open(context.settings->webPage);
}

// Leads nowhere in this game.
void menu::moreGames() {}
