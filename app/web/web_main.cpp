// coralwick in a browser page: the game of the desktop window, one frame per browser frame callback,
// drawn with WebGL 2 on the page's canvas. The saved data lives in a folder the page keeps in IndexedDB:
// the game starts once that folder has been read back, and every change to it is written through.
// One tab plays at a time: while another tab plays, this one stands still, and when it takes the game
// back it reads the folder again and starts a new game on it.
// The page address's query takes a few of the command line's options (?fish=1000&seed=3).
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/console_output.h"
#include "app/console_runner.h"
#include "app/game_session.h"
#include "app/session_hooks.h"
#include "app/page_options.h"
#include "app/saved_folder_watch.h"
#include "app/window_app.h"
#include "engine/core/log.h"
#include "game/menu.h"
#include "platform/ads_house.h"
#include "platform/crash_report.h"
#include "platform/device_services.h"
#include "platform/save_status.h"
#include "platform/web/web_page.h"
#include "ui/shop_panel.h"

namespace {

constexpr const char* savedFolder = "/saved";
constexpr const char* contentFolder = "/content";  // packaged with the page (see cmake/Web.cmake)

struct WebGame {
    SessionOptions options;
    Redactor redactor;
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<cw::SdlWindow> window;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<cw::WindowApp> app;
    const cw::Engine* drawnEngine = nullptr;  // the engine `app` runs; a console restart makes a new one
    std::unique_ptr<ConsoleRunner> console;
    std::string consoleOutput;
    SavedFolderWatch savedWatch{savedFolder};
    int storageChangesSeen = -1;  // the page storage's changes told to the session
    bool toldNotKept = false;     // the player was told that this window keeps no progress
    bool askedToKeep = false;     // the browser was asked to keep the saves for good
    double lastFrameAt = 0.0;
    bool failed = false;
    bool makingShown = false;
    bool firstFrameDrawn = false;
};

WebGame& game() {
    static WebGame instance;
    return instance;
}

void fail(const std::string& why) {
    WebGame& g = game();
    g.failed = true;
    std::fprintf(stderr, "coralwick: %s\n", g.redactor.apply(why).c_str());
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.coralwickPage.onFailure) Module.coralwickPage.onFailure(UTF8ToString($0)); },
           g.redactor.apply(why).c_str());
}

// Whether the player sees the title screen: there the browser's back leaves the page, as on every other
// page; anywhere else (a game and its result, the shop, the settings, the level picker, an
// advertisement) it is the phone's back key.
bool titleShown(GameSession& session) {
    const cw::Scene& scene = session.engine().scene();
    const auto shown = [&scene](const char* name) {
        const cw::GameObject* object = scene.inspectByName(name);
        return object && object->activeInTree();
    };
    return menu::gameState == menu::idle && shown("mainPanel") && !shown("pickLevel") && !shown("ShopCanvas") &&
           !shown("settings") && session.ads().interstitialState() != "showing";
}

// The window loop around the session's current engine.
void makeApp(std::unique_ptr<cw::Renderer> renderer = {}) {
    WebGame& g = game();
    g.app.reset();
    cw::WindowAppHooks hooks = sessionWindowHooks(*g.session);
    hooks.screenshotFolder = "/tmp";  // the page's memory, not the saved folder kept in IndexedDB
    hooks.screenshotFiles = nullptr;
    // A picture in the page's memory is out of the player's reach: it becomes a download instead.
    hooks.handOnScreenshot = [](const std::filesystem::path& picture) {
        const bool offered = cw::web::offerFile(picture, "image/png", /*share=*/false);
        std::error_code ignored;
        std::filesystem::remove(picture, ignored);
        const std::string name = picture.filename().string();
        return offered ? cw::Phrase("Screenshot downloaded: {file}").with("file", name)
                       : cw::Phrase("Screenshot not saved: {file} cannot be read").with("file", name);
    };
    hooks.step = [&g](double seconds) {
        // The window reports the display's density as SDL has it, which for a page counts the pixel
        // ratio twice; the device knows the page's.
        g.session->engine().screen().dpi = g.session->device().screenDpi();
        cw::Input& input = g.session->engine().input();
        if (const auto motion = cw::web::deviceMotion()) input.setAcceleration(*motion);
        for (int n = cw::web::takeBackPresses(); n > 0; --n) input.pressBack();
        g.session->frame(seconds);
        const bool title = titleShown(*g.session);
        cw::web::setBackWanted(!title);
        cw::web::setTitleShown(title);
    };
    g.app = std::make_unique<cw::WindowApp>(g.session->engine(), *g.window, hooks, std::move(renderer));
    g.drawnEngine = &g.session->engine();
}

void persistChanges() {
    if (game().savedWatch.changed()) cw::web::persistSavedFolder();
}

// Once the player owns a good, the browser is asked not to clear the saves when it needs room (asked
// earlier, a browser that asks the player would ask before there is anything to keep).
void keepSavesOnceBought() {
    WebGame& g = game();
    if (g.askedToKeep) return;
    const auto& owned = shopPanel::goodsBought;
    if (std::none_of(owned.begin(), owned.end(), [](int count) { return count > 0; })) return;
    g.askedToKeep = true;
    cw::web::keepSavedFolderForGood();
}

// The page's storage behind the saved folder is one more thing that can keep the game from being
// saved: the player is told once when the browser keeps nothing, and sees the not-saved line while a
// write is owed, as for the store's own file.
void reportBrowserStorage() {
    WebGame& g = game();
    const int changes = cw::web::savedFolderChanges();
    if (changes == g.storageChangesSeen) return;
    g.storageChangesSeen = changes;
    const cw::web::SavedFolderState state = cw::web::savedFolderState();
    cw::SaveStatus& status = g.session->saveStatus();
    if (state.lost && !g.toldNotKept) {
        g.toldNotKept = true;
        status.tellOnce(cw::playerText("Progress is not kept in this browser window"));
    }
    if (state.problem.empty()) status.saved(cw::SaveStatus::Source::browserStorage);
    else status.notSaved(cw::SaveStatus::Source::browserStorage, cw::notSavedBecause(state.problem));
}

void start() {
    WebGame& g = game();
    if (!g.window) {
        g.log = std::make_unique<LogCapture>(g.redactor);
        cw::WindowOptions windowOptions;
        windowOptions.api = cw::GlApi::es30;
        windowOptions.pacedByHost = true;
        // WebGL's antialias: the page's address can turn it off (?no-smooth-edges).
        windowOptions.multisamples = g.options.smoothEdges.value_or(true) ? cw::smoothEdgeSamples : 0;
        g.window = std::make_unique<cw::SdlWindow>(windowOptions);
    }
    // The content is made on this thread: a page's thread that waits for another one cannot start the
    // threads that one would start (a new thread needs the page's event loop).
    g.session = std::make_unique<GameSession>(g.options);
    g.redactor.addSecret(g.session->device().uniqueIdentifier());
    makeApp();
    g.console = std::make_unique<ConsoleRunner>(*g.session, *g.log, g.redactor,
                                                [&g](const std::string& line) { g.consoleOutput += line + "\n"; });
}

void frame() {
    WebGame& g = game();
    if (g.failed) return;
    const double now = emscripten_get_now() / 1000.0;
    try {
        // Another tab plays, or this one is reading the folder back: the game stands still.
        if (!cw::web::savedFolderReady() || !cw::web::playingInThisTab()) return;
        if (!g.session) {
            // Making the tank holds the page for a while: the loading screen says so in a frame of
            // its own first.
            if (!g.makingShown) {
                g.makingShown = true;
                cw::web::markMaking();
                return;
            }
            g.savedWatch.changed();  // the folder as read is kept already: only the game's changes are written
            start();
            g.storageChangesSeen = -1;  // the new session hears how storage stands
            g.lastFrameAt = emscripten_get_now() / 1000.0;
        }
        // Behind the "Turn your phone" screen no game time passes; the first frame is drawn all the same.
        if (g.firstFrameDrawn && cw::web::turnScreenShown()) {
            g.lastFrameAt = now;
            return;
        }
        const double seconds = g.firstFrameDrawn ? now - g.lastFrameAt : 1.0 / 60.0;
        g.lastFrameAt = now;
        g.app->runFrame(seconds);
        if (!g.firstFrameDrawn) {
            g.firstFrameDrawn = true;
            cw::web::markFirstFrame();
        }
        persistChanges();
        reportBrowserStorage();
        keepSavesOnceBought();
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

}  // namespace

extern "C" {

// One console line in, its JSON lines out (each ending with a line break), exactly as the headless
// console prints them. The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* coralwick_console(const char* line) {
    WebGame& g = game();
    g.consoleOutput.clear();
    if (!g.console) return "{\"error\":\"the game has not started yet\"}\n";
    try {
        g.console->runLine(line);
        if (&g.session->engine() != g.drawnEngine) makeApp();
        persistChanges();
    } catch (const std::exception& e) {
        fail(e.what());
        return "{\"error\":\"the game stopped\"}\n";
    }
    return g.consoleOutput.c_str();
}

// The page takes the saved folder back from another tab: the game of this tab ends (its quit saves
// into the folder, which this tab no longer writes to storage) before the folder is read again.
EMSCRIPTEN_KEEPALIVE void coralwick_leave_saved_folder() {
    WebGame& g = game();
    g.console.reset();
    g.app.reset();
    g.drawnEngine = nullptr;
    g.session.reset();
}

// The page is hidden (another tab, the home screen, the tab closing): the game goes to the background,
// which saves the coins, and the saved folder is written to IndexedDB at once.
EMSCRIPTEN_KEEPALIVE void coralwick_page_hidden() {
    WebGame& g = game();
    if (!g.session || g.failed) return;
    g.session->enterBackground();
    persistChanges();
}

}  // extern "C"

int main() {
    cw::installCrashReport();
    WebGame& g = game();
    const PageOptions page = pageOptions(cw::web::pageQuery());
    if (!page.error.empty()) cw::logLine("PAGE", page.error);
    g.options = page.session;
    g.options.headless = false;
    g.options.dataDir = savedFolder;
    g.options.contentDir = contentFolder;
    cw::web::mountSavedFolder(savedFolder);
    // The frames come from the browser's frame callback; main returns and the page keeps running.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
