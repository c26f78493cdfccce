#pragma once
// The game's window: an SDL2 window with an OpenGL context made current on the calling thread.
// - Sizes: the window is created `width` x `height` in screen points; drawing uses the drawable size
//   (pixels), which is larger on a high-density display. screen() reports the drawable size.
// - Context: OpenGL 3.3 core, or OpenGL ES 3.0 (the phone's API, same shaders), with a multisampled
//   framebuffer for smooth edges (in a browser, WebGL's antialias) unless `multisamples` is 0 or 1; a
//   driver without one gives a plain framebuffer (logged), and multisamples() tells what it gave. vsync is asked for;
//   when the driver refuses it (Xvfb, the offscreen driver) or the window has lost the focus, swap()
//   paces frames with the clock instead (frameLimit()).
// - offscreen: a real Mesa context without any display (SDL's "offscreen" driver), for tests,
//   benchmarks and the headless console's screenshots. Without offscreen, a machine without a display
//   makes the constructor throw WindowError with a one-line message the app can print as it is.
// - Placement: the window opens where it is asked (x, y) when that is on a display, else centred;
//   placement() tells where it is now, and in full screen where it was in a window before.
// - The desktop knows the window by `appId` (X11's WM_CLASS, Wayland's app id): the id of the game's
//   desktop file, so the launcher's entry and icon go with it.
// One SdlWindow at a time; it owns SDL's video subsystem while it lives.
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "platform/window_placement.h"

struct SDL_Window;

namespace cw {

enum class GlApi { desktop33, es30 };

// Samples per pixel of a framebuffer drawn with smooth edges.
constexpr int smoothEdgeSamples = 4;

struct WindowOptions {
    std::string title = "Coralwick";
    std::string appId = "com.coralwick.Coralwick";
    int width = 1280;   // screen points
    int height = 640;
    std::optional<int> x, y;  // top-left corner on the desktop; none: centred
    bool resizable = true;
    bool fullscreen = false;  // desktop-sized borderless full screen
    bool offscreen = false;   // no display needed: SDL's offscreen driver, nothing shown
    GlApi api = GlApi::desktop33;
    bool vsync = true;
    bool pacedByHost = false;  // a browser page's frame callback paces the frames: swap() never waits
    int multisamples = smoothEdgeSamples;  // samples per pixel, for smooth edges; 0 or 1: none
};

// A fixed-size window on SDL's offscreen driver without vsync, for frames that are drawn to be read
// back (tests, benchmarks, screenshots).
inline WindowOptions offscreenWindowOptions(int width, int height, GlApi api = GlApi::desktop33,
                                            int multisamples = smoothEdgeSamples) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.resizable = false;
    options.offscreen = true;
    options.api = api;
    options.vsync = false;
    options.multisamples = multisamples;
    return options;
}

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Seconds to wait before the next frame so that frames come at most every `frameSeconds`, given the
// seconds already spent since the previous frame began; 0 when the frame is late already.
double frameLimitWait(double secondsSinceLastFrame, double frameSeconds);

class SdlWindow {
public:
    // Frame period without vsync, and while the window has no focus (saves the battery and the CPU).
    static constexpr double unsyncedFrameSeconds = 1.0 / 60.0;
    static constexpr double unfocusedFrameSeconds = 1.0 / 20.0;

    explicit SdlWindow(WindowOptions options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Drawable size in pixels and the display's density (0 when SDL does not know it).
    Screen screen() const;
    // Window size in screen points (what SDL's mouse coordinates are in).
    int pointWidth() const;
    int pointHeight() const;

    // Shows the frame drawn since the last swap, then waits as the frame limiter asks.
    void swap();

    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    // Full screen or not, and the size and position in a window (before full screen, while in it).
    WindowPlacement placement() const;

    // The picture the desktop shows for the window (its title bar, the task switcher), RGBA.
    void setIcon(const ImageData& icon);

    // Kept up to date by the input layer from window events.
    void setFocused(bool focused) { focused_ = focused; }
    bool focused() const { return focused_; }

    bool vsync() const { return vsync_; }
    // Frames at the display's rate (vsync, else the frame limiter), or as fast as they are drawn (while
    // the window has the focus). The window starts capped; vsync may still be refused.
    void setFrameCap(bool capped);
    bool frameCap() const { return capped_; }
    GlApi api() const { return api_; }
    // Samples per pixel of the framebuffer (0: not multisampled).
    int multisamples() const { return multisamples_; }
    // "x11", "wayland", "offscreen", ...
    std::string videoDriver() const;
    SDL_Window* handle() const { return window_; }

private:
    // Full screen where no window manager would do it: the window itself covers its display (on),
    // or goes back to its place and size (off).
    void coverDisplay(bool on);
    // The window's size in points: SDL's, or X's own where no window manager runs.
    void windowSize(int& width, int& height) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlApi api_;
    bool vsync_ = false;
    int multisamples_ = 0;
    bool pacedByHost_ = false;
    bool capped_ = true;
    bool vsyncAsked_ = true;
    bool fullscreen_ = false;
    bool unmanaged_ = false;  // on an X11 display with no window manager
    WindowPlacement windowed_;  // where the window was before it went full screen
    bool focused_ = true;
    unsigned long long lastSwap_ = 0;  // performance counter
};

}  // namespace cw
