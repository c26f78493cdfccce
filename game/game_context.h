#pragma once
// The outside world as the game sees it: the saved state, the device, advertising, the bridge to the
// phone's Java classes, the browser and the settings. The app fills it in before the scene loads;
// tests hand in recording or failing implementations. Nothing here is owned by the game.
#include <filesystem>

namespace cw {
class PreferencesStore;
class DeviceServices;
class AdsService;
class JavaBridge;
class Browser;
class FileOps;
class DesktopControls;
class SaveStatus;
struct Settings;
struct PlayerOptions;
}  // namespace cw

struct GameContext {
    cw::PreferencesStore* prefs = nullptr;
    cw::DeviceServices* device = nullptr;
    cw::AdsService* ads = nullptr;
    cw::JavaBridge* bridge = nullptr;
    cw::Browser* browser = nullptr;
    cw::FileOps* files = nullptr;  // the data folder's files, by name (platform/data_folder.h)
    cw::SaveStatus* saveStatus = nullptr;  // what the player is told about the saved game
    const cw::Settings* settings = nullptr;
    cw::PlayerOptions* options = nullptr;    // the settings panel's choices, kept in options.json
    cw::DesktopControls* desktop = nullptr;  // full screen, frame cap, quit; none in a browser page
    std::filesystem::path dataDir;  // the app's private data folder
};

// The context of the running game.
GameContext& gameContext();
