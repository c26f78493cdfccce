// The `state` query: the statics the game's behaviours share, the engine clock and the ads.
#include "app/console_runner.h"
#include "app/game_session.h"
#include "app/object_json.h"
#include "engine/audio/audio_system.h"
#include "game/menu.h"
#include "platform/ads_house.h"

// The joystick's and the shop's statics join the state as soon as those behaviours are built.
#if __has_include("swimmer/my_joystick.h")
#include "swimmer/my_joystick.h"
#define CORALWICK_HAS_JOYSTICK 1
#endif
#if __has_include("ui/shop_panel.h")
#include "ui/shop_panel.h"
#define CORALWICK_HAS_SHOP 1
#endif

// Reads menu's static members directly, so those values need no controller; cameraView belongs to
// the controller object and is null without one.
ConsoleJson sharedStateJson(GameSession& session) {
    const cw::Clock& clock = session.engine().clock();
    const menu* controller = session.controller();
    ConsoleJson j;
    j["gameState"] = menu::gameState;
    j["whichGame"] = menu::whichGame;
    j["level"] = menu::level;
    j["coins"] = menu::coins;
    j["gameLock"] = menu::gameLock;
    j["hoopsToDo"] = menu::hoopsToDo;
    j["needToSaveCoins"] = menu::needToSaveCoins;
    j["cameraView"] = controller ? ConsoleJson(controller->cameraView) : ConsoleJson(nullptr);
    j["timeScale"] = roundedNumber(clock.timeScale());
    j["gameTime"] = roundedNumber(clock.gameTime());
#ifdef CORALWICK_HAS_JOYSTICK
    j["joyActive"] = myJoystick::joyActive;
    j["joyX"] = roundedNumber(myJoystick::joyX);
    j["joyY"] = roundedNumber(myJoystick::joyY);
#else
    // Builds without the joystick still write these keys, as null, so a reader finds the same set
    // of keys in either build.
    j["joyActive"] = nullptr;
    j["joyX"] = nullptr;
    j["joyY"] = nullptr;
#endif
#ifdef CORALWICK_HAS_SHOP
    // The static array is copied into a vector, which becomes a JSON array with one number for
    // each element.
    j["goodsBought"] =
        ConsoleJson(std::vector<int>(std::begin(shopPanel::goodsBought), std::end(shopPanel::goodsBought)));
#else
    j["goodsBought"] = nullptr;
#endif
    // The audio system is looked up by type and may be absent; masterVolume is then null, which a
    // reader can tell from a volume of 0.
    const auto* audio = session.engine().system<cw::AudioSystem>();
    j["masterVolume"] = audio ? ConsoleJson(roundedNumber(audio->masterVolume())) : ConsoleJson(nullptr);
    j["banner"] = session.ads().bannerState();
    j["interstitial"] = session.ads().interstitialState();
    return j;
}
