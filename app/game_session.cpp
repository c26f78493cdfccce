#include "app/game_session.h"

#include <chrono>
#include <climits>
#include <future>
#include <stdexcept>

#include "app/house_ads_view.h"
#include "art/game_assets.h"
#include "engine/core/content_loader.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_backend.h"
#include "engine/audio/recording_backend.h"
#include "engine/core/log.h"
#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_world.h"
#include "engine/widgets/register_widgets.h"
#include "engine/widgets/ui_system.h"
#include "game/game_context.h"
#include "game/game_registry.h"
#include "game/menu.h"
#include "game/saved_keys.h"
#include "platform/ads_house.h"
#include "platform/browser.h"
#include "platform/data_folder.h"
#include "platform/file_ops.h"
#include "platform/font_file.h"
#include "platform/java_bridge_desktop.h"
#include "platform/memory.h"
#include "platform/prefs_store.h"
#include "platform/save_status.h"
#include "platform/settings.h"
#include "platform/system_services.h"
#include "platform/system_languages.h"
#include "platform/termination_signals.h"
#include "ui/languages.h"

struct GameSession::Systems {
    cw::ComponentRegistry registry;
    cw::PhysicsWorld physics;
    std::unique_ptr<cw::AudioSystem> audio;
    std::unique_ptr<languages::GameCatalogue> catalogue;
    std::uint64_t picturesRevision = 0;  // the catalogue's revision the pictures' words are drawn in
};

namespace {

cw::DataFolder openedOrThrow(const std::optional<std::filesystem::path>& dataDir) {
    cw::DataFolder folder = cw::openDataFolder(dataDir);
    if (!folder.ok()) throw std::runtime_error(folder.error);
    return folder;
}

}  // namespace

GameSession::GameSession(SessionOptions options, const WhileLoading& whileLoading)
    : GameSession(openedOrThrow(options.dataDir), options, whileLoading) {}

GameSession::GameSession(cw::DataFolder folder, SessionOptions options, const WhileLoading& whileLoading)
    : options_(std::move(options)), folder_(std::move(folder)) {
    if (!folder_.ok()) throw std::runtime_error(folder_.error);
    if (options_.headless) desktop_ = &headlessControls_;
    if (options_.seed) {
        seed_ = *options_.seed;
    } else {
        seed_ = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        cw::logLine("GAME", "seed " + std::to_string(seed_));
    }
    start(whileLoading);
}

GameSession::~GameSession() {
    if (engine_) stop();
}

void GameSession::start(const WhileLoading& whileLoading) {
    quitDone_ = false;
    settings_ = std::make_unique<cw::Settings>(cw::loadSettings(options_.settingsFile, dataDir()));
    // Choices read already by the caller serve the first start; a restart reads them again.
    if (options_.playerOptions) {
        playerOptions_ = *options_.playerOptions;
        options_.playerOptions.reset();
    } else {
        playerOptions_ = cw::loadPlayerOptions(folder_.files());
    }
    cw::DeviceOverrides overrides;
    overrides.deviceId = options_.deviceId;
    overrides.dpi = options_.dpi;
    overrides.dayOfYear = options_.dayOfYear;
    device_ = cw::makeSystemDevice(dataDir(), overrides);
    auto prefs = std::make_unique<cw::EncryptedPreferencesStore>(prefsFileName, folder_.files());
    prefs->reportTo(saveStatus_);
    prefs_ = std::move(prefs);
    // A full-width banner is as wide as the screen is in dp when the advertising is set up.
    const auto screenWidthDp = [this] { return int(float(engine_->screen().width) / pixelsPerDp(engine_->screen())); };
    const auto screenHeightDp = [this] { return int(float(engine_->screen().height) / pixelsPerDp(engine_->screen())); };
    ads_ = std::make_unique<cw::HouseAds>(
        cw::HouseAdsOptions{settings_->houseAdsLoadSeconds, settings_->houseAdsFailLoads}, screenWidthDp,
        screenHeightDp);
    if (options_.headless) {
        auto recording = std::make_unique<cw::RecordingBrowser>();
        recordingBrowser_ = recording.get();
        browser_ = std::move(recording);
    } else {
        browser_ = cw::makeSystemBrowser();
        recordingBrowser_ = nullptr;
    }
    bridge_ = std::make_unique<cw::DesktopJavaBridge>(*browser_, dataDir(), settings_->fileProviderAuthority);

    engine_ = std::make_unique<cw::Engine>();
    // Found before the content is made beside the caller's work, which may draw texts.
    engine_->resources().setFontFile(cw::findFontFile(cw::textFont, contentDir()));
    engine_->random().reseed(seed_);
    engine_->workers().setThreads(options_.stepThreads);
    engine_->screen().dpi = device_->screenDpi();
    if (options_.screenSize) {
        engine_->screen().width = options_.screenSize->width;
        engine_->screen().height = options_.screenSize->height;
    }
    ui_ = std::make_unique<cw::UiSystem>(*engine_);
    systems_ = std::make_unique<Systems>();
    // Sounds are recorded headless (the console's `sounds` reads them) and with --no-sound.
    std::unique_ptr<cw::AudioBackend> backend;
    if (options_.headless || !options_.sound) {
        auto recording = std::make_unique<cw::RecordingAudioBackend>();
        recordingAudio_ = recording.get();
        backend = std::move(recording);
    } else {
        backend = std::make_unique<cw::MixerAudioBackend>(engine_->resources());
        recordingAudio_ = nullptr;
    }
    systems_->audio = std::make_unique<cw::AudioSystem>(std::move(backend));
    systems_->audio->setMasterVolume(playerOptions_.volume);
    adsView_ = std::make_unique<HouseAdsView>(*engine_, *ads_, *browser_, settings_->storeLink);
    engine_->addSystem(*ui_);
    engine_->addSystem(*adsView_);
    engine_->addSystem(systems_->physics);
    engine_->addSystem(*systems_->audio);
    // Headless runs speak English unless told otherwise, so that a script plays the same everywhere.
    systems_->catalogue = std::make_unique<languages::GameCatalogue>(
        catalogueDir(), options_.headless ? std::vector<std::string>{} : cw::systemLanguages(), options_.language);
    engine_->addSystem(*systems_->catalogue);
    if (playerOptions_.language != languages::automatic) languages::chooseStored(*engine_, playerOptions_.language);
    cw::registerCoreComponents(systems_->registry);
    cw::registerWidgetComponents(systems_->registry);
    cw::registerPhysicsComponents(systems_->registry);
    cw::registerAudioComponents(systems_->registry);
    registerGameComponents(systems_->registry);

    if (!whileLoading) {
        loadContent();
        return;
    }
    // The content is made on its own thread, which touches only this session; the future's
    // destructor waits for it even when `whileLoading` throws.
    std::future<void> loading = std::async(std::launch::async, [this] { loadContent(); });
    whileLoading(*engine_);
    loading.get();
}

void GameSession::loadContent() {
    const std::filesystem::path content = contentDir();
    cw::ContentLoader loader(systems_->registry, content);
    try {
        cw::makeGameAssets(engine_->resources(), content, systems_->catalogue.get());
        systems_->picturesRevision = systems_->catalogue->revision();
        loader.loadTemplates(engine_->resources());

        GameContext& context = gameContext();
        context = {};
        context.prefs = prefs_.get();
        context.device = device_.get();
        context.ads = ads_.get();
        context.bridge = bridge_.get();
        context.browser = browser_.get();
        context.files = &folder_.files();
        context.saveStatus = &saveStatus_;
        context.settings = settings_.get();
        context.options = &playerOptions_;
        context.desktop = desktop_;
        context.dataDir = dataDir();
        resetGameState();

        loader.loadScene(engine_->scene(), options_.sceneFile);
        adsView_->attach();
    } catch (const cw::ContentError& e) {
        throw std::runtime_error(std::string("content: ") + e.what());
    }
    if (menu* m = controller())
        for (int i = 0; i < options_.extraFish; ++i) m->addFish();
    // Making the assets on every core leaves each worker's allocation arena full of freed scratch
    // memory; hand those pages back rather than keep them for the whole run.
    cw::returnFreedMemory();
}

std::filesystem::path GameSession::contentDir() const {
    return options_.contentDir.empty() ? cw::defaultContentDir() : options_.contentDir;
}

std::filesystem::path GameSession::catalogueDir() const {
    if (!options_.catalogueDir.empty()) return options_.catalogueDir;
    std::filesystem::path content = contentDir();
    if (!content.has_filename()) content = content.parent_path();  // "content/"
    return content.parent_path() / "po";
}

void GameSession::stop() {
    quit();
    engine_->resetWorld();
    systems_.reset();
    ui_.reset();
    adsView_.reset();
    engine_.reset();
    gameContext() = {};
}

void GameSession::frame(double seconds) {
    // While a game is played the arrows steer the swimmer; on the menus they move the focus.
    ui_->setNavigationEnabled(menu::gameState != menu::playing);
    engine_->frame(seconds);
    ads_->update(seconds);
    adsView_->show();
    // The language changed: the pictures that carry words are drawn again in it.
    if (systems_->catalogue->revision() != systems_->picturesRevision) {
        cw::repaintWords(engine_->resources(), contentDir(), *systems_->catalogue);
        systems_->picturesRevision = systems_->catalogue->revision();
    }
}

// A long run of frames ends early once the process is asked to end, so that it quits (and saves) soon.
void GameSession::frames(int count) {
    for (int i = 0; i < count && cw::terminationSignal() == 0; ++i) frame();
}

void GameSession::runFor(double seconds) {
    const double end = engine_->clock().realTime() + seconds - 1e-9;
    while (engine_->clock().realTime() < end && cw::terminationSignal() == 0) frame();
}

void GameSession::restart() {
    stop();
    start({});
}

// The quit step runs once per run of the game: a window that quits, then ends its session, saves once.
void GameSession::quit() {
    if (quitDone_) return;
    quitDone_ = true;
    if (menu* m = controller()) m->onAppQuit();
}

void GameSession::enterBackground() {
    if (menu* m = controller()) m->onAppBackground();
}

void GameSession::pausePressed() {
    if (menu* m = controller(); m && menu::gameState == menu::playing) m->onPause();
}

void GameSession::focusLost() {
    if (menu* m = controller(); m && menu::gameState == menu::playing && engine_->clock().timeScale() != 0.0f)
        m->onPause();
}

void GameSession::nextViewPressed() {
    cw::GameObject* button = engine_->scene().findByName("viewButton");
    if (menu* m = controller(); m && button && button->activeInTree()) m->changeView();
}

void GameSession::setDesktopControls(cw::DesktopControls* controls) {
    desktop_ = controls;
    gameContext().desktop = controls;
}

cw::AudioSystem& GameSession::audio() { return *systems_->audio; }
cw::PhysicsWorld& GameSession::physics() { return systems_->physics; }

menu* GameSession::controller() const {
    if (!engine_) return nullptr;
    cw::GameObject* player = engine_->scene().inspectByName("Player");
    return player ? player->get<menu>() : nullptr;
}

bool GameSession::click(const std::string& name) {
    cw::GameObject* object = engine_->scene().findByName(name);
    return object && ui_->press(*object);
}

std::optional<int> GameSession::storedValue(const std::string& key) const {
    // A fresh store on the same file reads what a new run would read.
    cw::EncryptedPreferencesStore store(prefsFileName, folder_.files());
    store.open(device_->uniqueIdentifier(), savedKeys::storeSalt);
    const int low = store.readInt(key, INT_MIN);
    const int high = store.readInt(key, INT_MAX);
    if (low == INT_MIN && high == INT_MAX) return std::nullopt;
    return low;
}
