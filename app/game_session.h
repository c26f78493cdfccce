#pragma once
// One run of the real game: the engine with its systems, the assets made by code, the templates and
// the scene loaded from the content folder, and the outside services behind their interfaces.
// The window, the headless console, the demo, the benchmarks and the tests all play through it, so
// each of them runs exactly the same game.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "platform/data_folder.h"
#include "platform/desktop_controls.h"
#include "platform/player_options.h"
#include "platform/save_status.h"

class menu;
class HouseAdsView;

namespace cw {
class PreferencesStore;
class HouseAds;
class RecordingBrowser;
class Browser;
class DesktopJavaBridge;
class JavaBridge;
class DeviceServices;
class UiSystem;
class AudioSystem;
class RecordingAudioBackend;
class PhysicsWorld;
struct Settings;
}  // namespace cw

struct SessionOptions {
    std::optional<std::uint64_t> seed;          // --seed; none: a seed from the clock
    std::optional<std::filesystem::path> dataDir;  // --data-dir; none: the platform's private folder
    std::optional<std::string> deviceId;        // --device-id
    std::optional<int> dayOfYear;               // --day-of-year
    std::optional<float> dpi;                   // --dpi
    struct PixelSize {
        int width, height;
    };
    std::optional<PixelSize> screenSize;        // headless --size: the screen in pixels (default 1280 x 640)
    std::optional<std::filesystem::path> settingsFile;  // --settings
    std::optional<bool> smoothEdges;            // --smooth-edges, --no-smooth-edges; none: as the player chose
    // The settings panel's choices when the caller has read them already (the window needs them before
    // the session); none: read from the data folder.
    std::optional<cw::PlayerOptions> playerOptions;
    int extraFish = 0;                          // --fish N: more idle fish, for stress and benchmarks
    // Worker threads for the fixed steps' side-by-side work (Engine::workers); the world is the same
    // with any number. The window and the console take cw::stepWorkerThreads().
    int stepThreads = 0;
    bool headless = true;   // headless: sounds are recorded, web pages and pictures are recorded, not opened
    bool sound = true;      // --no-sound: silence even in a window
    std::optional<std::string> language;        // --lang: "auto" or a language's code, for this run
    std::filesystem::path contentDir;           // empty: the game's content folder
    std::filesystem::path catalogueDir;         // the languages' catalogues; empty: po/ beside the content
    std::string sceneFile = "scenes/main.json";
};

class GameSession {
public:
    // Work to overlap with making the content: it gets the engine before the assets, templates and
    // scene are in it, and may only keep the engine's address (a renderer, say, whose set-up reads
    // no resource). It runs on the calling thread while the content is made on another one.
    using WhileLoading = std::function<void(cw::Engine&)>;

    // Starts the game: the scene is loaded and its creation step has run; nothing has started yet.
    // Throws std::runtime_error with a one-line message when the data folder or the content is unusable
    // (after `whileLoading` has returned; what it throws is rethrown once the content is made). The
    // first form opens (and so locks) `options.dataDir` itself; the second plays on a folder the caller
    // has opened already, so that nothing else (a window, a log) starts before it is ours.
    explicit GameSession(SessionOptions options, const WhileLoading& whileLoading = {});
    GameSession(cw::DataFolder folder, SessionOptions options, const WhileLoading& whileLoading = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    cw::Engine& engine() { return *engine_; }
    const SessionOptions& options() const { return options_; }
    std::uint64_t seed() const { return seed_; }
    const std::filesystem::path& dataDir() const { return folder_.path; }
    // The data folder, held open: its files go through `dataFolder().files()` by name.
    const cw::DataFolder& dataFolder() const { return folder_; }
    // Whether the game is being saved, as the player is told on screen (platform/save_status.h). It
    // lasts for the whole session, restarts included; the store reports to it, and the platform's
    // storage behind the data folder (a browser's) reports its own problems under its own source.
    cw::SaveStatus& saveStatus() { return saveStatus_; }
    // The content folder the game is made from.
    std::filesystem::path contentDir() const;
    // The folder of the languages' catalogues (<code>.po).
    std::filesystem::path catalogueDir() const;

    // One frame of `seconds` of real time (headless frames are 1/60 s), then the house ads' clock, and
    // the house advertisements put on screen as they now stand.
    void frame(double seconds = 1.0 / 60.0);
    void frames(int count);
    // Frames of 1/60 s until `seconds` of real time have passed. Both stop early once a termination
    // signal has arrived (platform/termination_signals.h).
    void runFor(double seconds);

    // The app quits as on a real quit (the coins are saved), then starts again in this process with
    // the same data folder and options.
    void restart();
    // The app quits: the controller's quit step runs. The session is unusable afterwards except restart.
    void quit();
    // The app goes to the background (a phone may end it without a quit).
    void enterBackground();
    // The window's own pause triggers. They act only while a game is being played: on the menus a
    // pause would freeze the start of the next game. A gamepad's Start pauses and resumes; the window
    // losing its focus pauses.
    void pausePressed();
    void focusLost();
    // The next camera view's key: the view button's work, while that button can be pressed.
    void nextViewPressed();

    // The settings panel's choices (options.json), read again at each start; the address stays the same
    // for the session's life, restarts included.
    cw::PlayerOptions& playerOptions() { return playerOptions_; }
    // The app's full screen, frame cap and quit as the settings panel reaches them; by default the
    // headless console's (when headless) or none (a browser page). `controls` must outlive the session,
    // or be replaced before it goes.
    void setDesktopControls(cw::DesktopControls* controls);
    cw::DesktopControls* desktopControls() const { return desktop_; }
    // Whether the settings panel's quit was chosen in the headless console.
    bool quitAsked() const { return headlessControls_.quitAsked(); }

    // The controller, once the scene is loaded.
    menu* controller() const;
    // Presses the button of the first active object of that name as a finger would; false if none.
    bool click(const std::string& name);

    // The value stored under `key` as a new run would read it from disk (none when missing).
    std::optional<int> storedValue(const std::string& key) const;

    cw::UiSystem& ui() { return *ui_; }
    cw::AudioSystem& audio();
    // The recorded sounds when headless or silent (nullptr when a real device plays them).
    cw::RecordingAudioBackend* recordingAudio() const { return recordingAudio_; }
    cw::PhysicsWorld& physics();
    cw::HouseAds& ads() { return *ads_; }
    cw::DesktopJavaBridge& bridge() { return *bridge_; }
    cw::Browser& browser() { return *browser_; }
    // The browser's recorded addresses when headless (nullptr in a window, where pages really open).
    cw::RecordingBrowser* recordingBrowser() const { return recordingBrowser_; }
    const cw::Settings& settings() const { return *settings_; }
    // Whether frames are drawn multisampled: the command line's choice, else the settings panel's.
    bool smoothEdges() const { return options_.smoothEdges.value_or(playerOptions_.smoothEdges); }
    cw::DeviceServices& device() { return *device_; }

private:
    void start(const WhileLoading& whileLoading);
    void loadContent();
    void stop();

    SessionOptions options_;
    std::uint64_t seed_ = 0;
    cw::DataFolder folder_;  // locked for the whole session, restarts included
    cw::SaveStatus saveStatus_;
    bool quitDone_ = false;  // the controller's quit step has run in this run of the game
    std::unique_ptr<cw::Settings> settings_;
    cw::PlayerOptions playerOptions_;
    cw::HeadlessControls headlessControls_;
    cw::DesktopControls* desktop_ = nullptr;
    std::unique_ptr<cw::DeviceServices> device_;
    std::unique_ptr<cw::PreferencesStore> prefs_;
    std::unique_ptr<cw::HouseAds> ads_;
    std::unique_ptr<cw::Browser> browser_;
    cw::RecordingBrowser* recordingBrowser_ = nullptr;
    cw::RecordingAudioBackend* recordingAudio_ = nullptr;
    std::unique_ptr<cw::DesktopJavaBridge> bridge_;
    std::unique_ptr<cw::Engine> engine_;
    std::unique_ptr<cw::UiSystem> ui_;
    std::unique_ptr<HouseAdsView> adsView_;
    struct Systems;
    std::unique_ptr<Systems> systems_;
};

// The file of the saved state inside the data folder.
constexpr const char* prefsFileName = "coralwick.prefs";
