/*
 * Drives the engine one window frame at a time. Input callbacks mostly raise flags; runFrame
 * polls, acts on those flags, advances the game through the step hook or the engine, then draws
 * and swaps. A desktop caller loops in run, while a host with its own frame callback calls
 * runFrame directly. Both end through finish, after which no further frame runs.
 */
#include "app/window_app.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/log.h"
#include "engine/core/text_catalogue.h"
#include "engine/render/screenshot.h"
#include "platform/file_ops.h"
#include "platform/termination_signals.h"

namespace cw {
namespace {

// The path as a player reads it: the home folder as "~".
std::string shortened(const std::filesystem::path& path) {
    const char* home = std::getenv("HOME");
    const std::string text = path.string();
    // The slash keeps a longer sibling name from matching: with HOME as /home/me, /home/me/a.png
    // becomes ~/a.png but /home/mel/a.png stays whole.
    const std::string prefix = home && *home ? std::string(home) + "/" : std::string();
    if (prefix.empty() || text.rfind(prefix, 0) != 0) return text;
    return "~/" + text.substr(prefix.size());
}

}  // namespace

std::string frameRateLine(int drawn, double secondsAfterFirst) {
    char text[96];
    // The first frame only starts the clock, so 61 frames with 2.0 seconds after the first give 60
    // / 2.0 = 30.0; no elapsed time gives 0.0 instead of a division by zero.
    std::snprintf(text, sizeof text, "%d frames drawn, %.1f per second after the first", drawn,
                  secondsAfterFirst > 0.0 ? double(drawn - 1) / secondsAfterFirst : 0.0);
    return text;
}

WindowApp::WindowApp(Engine& engine, SdlWindow& window, WindowAppHooks hooks, std::unique_ptr<Renderer> renderer)
    : engine_(engine), window_(window), hooks_(std::move(hooks)),
      renderer_(renderer ? std::move(renderer) : std::make_unique<Renderer>(engine.resources())) {
    // Pause and next view call their hooks at once; the other four wait as flags until runFrame
    // has finished polling.
    InputCallbacks callbacks;
    callbacks.onQuit = [this] { quitRequested_ = true; };
    callbacks.onScreenshot = [this] { screenshotRequested_ = true; };
    callbacks.onPause = [this] {
        if (hooks_.onPause) hooks_.onPause();
    };
    callbacks.onNextView = [this] {
        if (hooks_.onNextView) hooks_.onNextView();
    };
    callbacks.onFocusLost = [this] { focusLost_ = true; };
    callbacks.onBackground = [this] { background_ = true; };
    input_ = std::make_unique<SdlInput>(engine_.input(), window_, std::move(callbacks), hooks_.dataFolder);
    input_->setKeyBindings(hooks_.keys);
}

WindowApp::~WindowApp() = default;

int WindowApp::run(std::optional<int> frameLimit) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 firstSwapped = 0;
    double seconds = 1.0 / 60.0;  // the first frame
    int drawn = 0;
    while (runFrame(seconds)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (++drawn == 1) firstSwapped = now;
        // Checked after drawing, so even a limit of 0 draws one frame. The loop must call finish
        // itself here, since runFrame has not seen a quit.
        if (frameLimit && drawn >= *frameLimit) {
            finish();
            break;
        }
        seconds = double(now - last) / frequency;
        last = now;
    }
    // The first frame uploads every mesh and picture, so the rate is taken from its swap on.
    if (drawn >= 2) {
        const double after = double(SDL_GetPerformanceCounter() - firstSwapped) / frequency;
        logLine("WINDOW", frameRateLine(drawn, after));
    }
    return 0;
}

bool WindowApp::runFrame(double realSeconds) {
    if (finished_) return false;
    input_->poll();
    // The exchange clears the flag as it reads it, so several losses within one poll reach the
    // hook once.
    if (focusLost_.exchange(false) && hooks_.onFocusLost) hooks_.onFocusLost();
    if (background_.exchange(false) && hooks_.onBackground) hooks_.onBackground();
    if (quitRequested_ || terminationSignal() != 0) {
        finish();
        return false;
    }
    // Refreshed before the step so the game works with the current window size; a step hook may
    // still adjust it, as the page does with dpi.
    engine_.screen() = window_.screen();
    const double seconds = std::clamp(realSeconds, 0.0, maxFrameSeconds);
    // A step hook replaces the engine's own frame call, so the hook has to advance the engine
    // itself.
    if (hooks_.step)
        hooks_.step(seconds);
    else
        engine_.frame(seconds);
    particles_.update(engine_.scene(), engine_.clock().frameDelta());
    frameFence_.beforeDrawing(renderer_->stats().trianglesDrawn);
    renderer_->draw(engine_.scene(), engine_.screen());
    // Counted down before a screenshot is taken, so a new notice gets its full time.
    noticeLeft_ -= seconds;
    // Read back after the scene is drawn but before the notice, which keeps an earlier notice out
    // of the picture.
    if (screenshotRequested_) writeScreenshot();
    if (noticeLeft_ <= 0.0) notice_ = {};
    if (!notice_.pattern().empty()) renderer_->drawNotice(shownText(engine_, notice_));
    frameFence_.endFrame();
    window_.swap();
    return true;
}

void WindowApp::finish() {
    // Set before the hook runs; runFrame returns false from here on and cannot reach the quit hook
    // again.
    finished_ = true;
    if (hooks_.onQuit) hooks_.onQuit();
}

void WindowApp::writeScreenshot() {
    screenshotRequested_ = false;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const auto folder = hooks_.screenshotFolder.empty() ? std::filesystem::path(".") : hooks_.screenshotFolder;
    // The counter separates pictures taken within the same second, which share a stamp: one ends
    // in -1.png, the next in -2.png.
    const std::filesystem::path name = "coralwick-" + std::string(stamp) + "-" + std::to_string(++screenshotCount_) + ".png";
    const auto path = folder / name;
    if (!hooks_.screenshotFiles) {
        std::error_code error;
        // A failure here is ignored because the write below then fails and reports it.
        std::filesystem::create_directories(folder, error);
    }
    noticeLeft_ = noticeSeconds;
    if (writeNewFile(hooks_.screenshotFiles ? *hooks_.screenshotFiles : realFileOps(),
                     hooks_.screenshotFiles ? name : path, encodePng(renderer_->readFrame()))) {
        lastScreenshot_ = path;
        logLine("WINDOW", "screenshot " + path.string());
        notice_ = hooks_.handOnScreenshot ? hooks_.handOnScreenshot(path)
                                          : Phrase("Screenshot saved: {file}").with("file", shortened(path));
    } else {
        logLine("WINDOW", "screenshot not written to " + path.string() + ": " + std::strerror(errno));
        notice_ = Phrase("Screenshot not saved: {folder} cannot be written").with("folder", shortened(folder));
    }
}

}  // namespace cw
