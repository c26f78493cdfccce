#pragma once
// The window game loop around an engine. Each frame, in order:
//   1. SDL events into the engine's Input (platform/sdl_input.h); the screen size from the window;
//   2. the frame step for the real seconds since the last frame: hooks.step when set (a game session's
//      frame, which runs the engine and its own services), else engine.frame; the engine's clock paces
//      the fixed steps (at most 8 a frame). A frame longer than maxFrameSeconds counts as that long, so
//      a stall (a dragged window, a debugger) does not fast-forward the game;
//   3. particles on the frame's game time (Clock::frameDelta);
//   4. draw (after the last frame is drawn when it was heavy: app/frame_fence.h), and a screenshot when one was asked for (F12 or requestScreenshot); then, over the frame
//      (never in the screenshot), the notice of where the last screenshot went, for noticeSeconds;
//   5. wait until the frame before this one is drawn (app/frame_fence.h), then swap (vsync, or the
//      window's frame limiter).
// Hooks run on the loop's thread. Focus lost and entering the background are reported by SDL possibly
// on another thread; the loop only records them there and calls the hooks at the start of its next
// frame. onQuit runs once, when the loop ends (window closed, the system quits, requestQuit, or a
// termination signal: platform/termination_signals.h).
// When run() ends after two frames or more it logs the frame rate (see frameRateLine).
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/frame_fence.h"
#include "engine/core/engine.h"
#include "engine/core/phrase.h"
#include "engine/render/particle_simulator.h"
#include "engine/render/renderer.h"
#include "platform/sdl_input.h"
#include "platform/sdl_window.h"

namespace cw {

class FileOps;

// "N frames drawn, F per second after the first": F counts the frames swapped after the first one
// (which uploads every mesh and picture) over the seconds since its swap.
std::string frameRateLine(int drawn, double secondsAfterFirst);

struct WindowAppHooks {
    std::function<void()> onFocusLost;
    std::function<void()> onBackground;
    std::function<void()> onQuit;
    std::function<void()> onPause;                 // a gamepad's Start button, or the pause key
    std::function<void()> onNextView;              // the next camera view's key
    const KeyBindings* keys = nullptr;             // the player's keys (outliving the app); none: defaults
    std::function<void(double)> step;              // runs the frame of `realSeconds`; empty: engine.frame
    std::filesystem::path screenshotFolder;        // where F12 writes PNGs; empty: the working folder
    // The screenshot folder's own file operations, its files named inside it (the data folder's, held
    // open); none: the folder is reached by its path. Either way a picture is a new file of mode 0600,
    // never written through a link or over an existing file.
    FileOps* screenshotFiles = nullptr;
    // Where a picture F12 wrote goes on from there (a page downloads it and keeps no copy); returns
    // what the notice says. Empty: it stays in the folder, and the notice names it.
    std::function<Phrase(const std::filesystem::path&)> handOnScreenshot;
    std::filesystem::path dataFolder;              // may hold gamecontrollerdb.txt; empty: none
};

class WindowApp {
public:
    static constexpr double maxFrameSeconds = 1.0 / 3.0;
    static constexpr double noticeSeconds = 2.0;

    // `engine` and `window` must outlive the app; the window's GL context must be current. `renderer`
    // is one made beforehand in that context for the engine's resources; none: the app makes it.
    WindowApp(Engine& engine, SdlWindow& window, WindowAppHooks hooks, std::unique_ptr<Renderer> renderer = {});
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Runs frames paced by the real clock until quit, or until `frameLimit` frames are drawn, which
    // then quits as a closed window does; returns the process exit code (0).
    int run(std::optional<int> frameLimit = {});
    // One frame covering `realSeconds`; false once the app is to quit (onQuit has then run).
    bool runFrame(double realSeconds);

    void requestQuit() { quitRequested_ = true; }
    // The next drawn frame is also written to the screenshot folder.
    void requestScreenshot() { screenshotRequested_ = true; }
    // Path of the last screenshot written, if any.
    const std::optional<std::filesystem::path>& lastScreenshot() const { return lastScreenshot_; }
    // The notice on screen now in English ("Screenshot saved: ..."), empty when none; it is drawn in
    // the language the game speaks.
    std::string notice() const { return notice_.english(); }

    Renderer& renderer() { return *renderer_; }
    ParticleSimulator& particles() { return particles_; }
    SdlInput& input() { return *input_; }

private:
    void finish();
    void writeScreenshot();

    Engine& engine_;
    SdlWindow& window_;
    WindowAppHooks hooks_;
    std::unique_ptr<Renderer> renderer_;
    FrameFence frameFence_;
    ParticleSimulator particles_;
    std::unique_ptr<SdlInput> input_;
    std::atomic<bool> focusLost_{false};
    std::atomic<bool> background_{false};
    bool quitRequested_ = false;
    bool screenshotRequested_ = false;
    bool finished_ = false;
    int screenshotCount_ = 0;
    std::optional<std::filesystem::path> lastScreenshot_;
    Phrase notice_;
    double noticeLeft_ = 0.0;  // real seconds
};

}  // namespace cw
