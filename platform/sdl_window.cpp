/*
 * Opens SDL's video subsystem, one window and its OpenGL context, then shows frames and paces
 * them. The constructor does the setup in a fixed order: driver choice, video start, window and
 * context, swap interval, and full screen last. After that swap() is the per-frame path, and it
 * picks between returning at once and sleeping from the vsync, focus, cap and host-pacing flags.
 * Where no window manager runs, sizes come from realWindowSize and full screen is done by moving
 * and resizing the window. The placement saved on entering full screen is what placement() reports
 * until it ends.
 */
#include "platform/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "platform/window_manager.h"

namespace cw {

// With 1/60 s frames, 0.010 s already spent leaves about 0.0067 s to wait; 0.020 s spent gives 0,
// never a negative wait.
double frameLimitWait(double secondsSinceLastFrame, double frameSeconds) {
    double wait = frameSeconds - secondsSinceLastFrame;
    return wait > 0.0 ? wait : 0.0;
}

namespace {

// Matches the whole value of the variable; unset, it counts as not asked for.
bool offscreenRequestedByEnvironment() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

// SDL reads these attributes when a window and its context are created, so they must be set before
// each attempt. The reset clears what an earlier attempt or window left behind.
void setContextAttributes(GlApi api, int multisamples) {
    SDL_GL_ResetAttributes();
    if (api == GlApi::es30) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples > 1 ? multisamples : 0);
}

// Whether a window at (x, y) of `width` x `height` shows enough of itself on some display to be
// grabbed: a window kept from a display that is gone would open out of sight.
bool onSomeDisplay(int x, int y, int width, int height) {
    // Least overlap in both directions. On a 1920 x 1080 display at (0, 0), a wide window at x =
    // 1870 shows only 50 columns and is refused; at x = 1856 it shows 64 and passes. A window
    // fully outside gives a negative overlap and fails the same test.
    constexpr int enough = 64;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const int left = std::max(x, bounds.x), right = std::min(x + width, bounds.x + bounds.w);
        const int top = std::max(y, bounds.y), bottom = std::min(y + height, bounds.y + bounds.h);
        if (right - left >= enough && bottom - top >= enough) return true;
    }
    return false;
}

}  // namespace

// A constructor that throws never reaches the destructor, so each failure after the video start
// shuts the subsystem down itself. The driver hint and the environment variables come before
// SDL_InitSubSystem, which is when the driver is picked.
SdlWindow::SdlWindow(WindowOptions options) : api_(options.api), pacedByHost_(options.pacedByHost) {
    // The hint outlives the window; a later visible window must not inherit an earlier offscreen one.
    if (options.offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // SDL 2.26 reads these from the environment when it starts the video driver; one the player set
    // stays as it is.
    ::setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("no display: SDL video did not start (") + SDL_GetError() +
                          "); run headless, or set SDL_VIDEODRIVER=offscreen");
    std::string driver = videoDriver();
    // SDL falls back to its invisible offscreen driver when there is no display: a window nobody sees.
    if (!options.offscreen && !offscreenRequestedByEnvironment() && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("no display: neither X11 nor Wayland is reachable (DISPLAY / WAYLAND_DISPLAY); "
                          "run headless, or set SDL_VIDEODRIVER=offscreen");
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Both coordinates are needed: with only one given, the window is centred.
    const bool placed = options.x && options.y && onSomeDisplay(*options.x, *options.y, options.width, options.height);
    // A driver without multisampled framebuffers refuses the window or its context: then once more
    // without.
    std::vector<int> attempts{0};
    // Asking for 4 samples tries 4, then 0; asking for 0 or 1 tries 0 alone.
    if (options.multisamples > 1) attempts.insert(attempts.begin(), options.multisamples);
    std::string why;
    for (int samples : attempts) {
        setContextAttributes(api_, samples);
        window_ = SDL_CreateWindow(options.title.c_str(), placed ? *options.x : int(SDL_WINDOWPOS_CENTERED),
                                   placed ? *options.y : int(SDL_WINDOWPOS_CENTERED), options.width,
                                   options.height, flags);
        context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (context_) break;
        // The message is built before the window is destroyed, because later SDL calls may replace
        // SDL's error text.
        why = window_ ? std::string("no ") + (api_ == GlApi::es30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                            " context: " + SDL_GetError()
                      : std::string("no window: ") + SDL_GetError();
        // The window goes too, not just the context: its pixel format was chosen with the sample
        // count that failed.
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (samples > 1)
            logLine("WINDOW", "no " + std::to_string(samples) + "x multisampling (" + why + "); edges stay sharp");
    }
    if (!context_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Must be known before setFullscreen, placement or screen are used, since they all branch on
    // it.
    unmanaged_ = !windowManagerRuns(window_);
    int sampleBuffers = 0;
    // Asks what the current context really has, which may differ from what was requested;
    // multisamples_ stays 0 for a plain framebuffer.
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &sampleBuffers) == 0 && sampleBuffers > 0)
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &multisamples_);
    // Adaptive vsync first, then plain vsync; a driver that refuses both gets the frame limiter.
    vsyncAsked_ = options.vsync;
    vsync_ = options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    if (options.fullscreen) setFullscreen(true);
    lastSwap_ = SDL_GetPerformanceCounter();
    const WindowPlacement where = placement();
    logLine("WINDOW", "video driver " + driver + ", " + (vsync_ ? "vsync" : "frame limiter") + ", " +
                          (multisamples_ > 1 ? std::to_string(multisamples_) + "x multisampling" : "no multisampling") + ", " +
                          (fullscreen_ ? std::string("full screen") :
                                         std::to_string(where.width) + " x " + std::to_string(where.height) + " in a window"));
}

// The context goes before the window it was made for, and the subsystem last.
SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Screen SdlWindow::screen() const {
    Screen s;
    // Unmanaged, the window's pixels are X's own (X11 draws at one pixel a point).
    if (!unmanaged_ || !realWindowSize(window_, s.width, s.height)) SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    float dpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(window_);
    // SDL's density is scaled by pixels per point: 96 dpi with 2560 pixels across 1280 points
    // gives 192. An unknown or implausible value leaves s.dpi as it was.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f && dpi < 2000.0f)
        s.dpi = dpi * (pointWidth() > 0 ? float(s.width) / float(pointWidth()) : 1.0f);
    return s;
}

void SdlWindow::windowSize(int& width, int& height) const {
    if (!unmanaged_ || !realWindowSize(window_, width, height)) SDL_GetWindowSize(window_, &width, &height);
}

int SdlWindow::pointWidth() const {
    int w = 0, h = 0;
    windowSize(w, h);
    return w;
}

int SdlWindow::pointHeight() const {
    int w = 0, h = 0;
    windowSize(w, h);
    return h;
}

// Without focus the vsync and uncapped shortcuts don't apply, so the window drops to the slower
// unfocused rate; only host pacing still skips the wait. Each path restarts lastSwap_, so the next
// wait counts from the end of this call.
void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
    if ((vsync_ && focused_) || pacedByHost_) {
        lastSwap_ = SDL_GetPerformanceCounter();
        return;
    }
    if (!capped_ && focused_) {
        lastSwap_ = SDL_GetPerformanceCounter();
        return;
    }
    const double frequency = double(SDL_GetPerformanceFrequency());
    double elapsed = double(SDL_GetPerformanceCounter() - lastSwap_) / frequency;
    double wait = frameLimitWait(elapsed, focused_ ? unsyncedFrameSeconds : unfocusedFrameSeconds);
    // SDL_Delay takes whole milliseconds and the cast rounds down: a wait of 0.0067 s sleeps for 6
    // ms.
    if (wait > 0.0) SDL_Delay(Uint32(wait * 1000.0));
    lastSwap_ = SDL_GetPerformanceCounter();
}

// Capping again retries vsync only if the options asked for it; otherwise the frame limiter in
// swap() takes over.
void SdlWindow::setFrameCap(bool capped) {
    if (capped == capped_ || pacedByHost_) return;
    capped_ = capped;
    if (capped) {
        vsync_ = vsyncAsked_ && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    } else {
        SDL_GL_SetSwapInterval(0);
        vsync_ = false;
    }
    logLine("WINDOW", capped ? (vsync_ ? "frames at the display's rate (vsync)" : "frames at the frame limiter's rate")
                             : "frames as fast as they are drawn");
}

WindowPlacement SdlWindow::placement() const {
    if (fullscreen_) {
        WindowPlacement kept = windowed_;
        kept.fullscreen = true;
        return kept;
    }
    WindowPlacement now;
    windowSize(now.width, now.height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // SDL reports where the window's inside is, but a window manager places a new window by its
    // frame: kept as the inside, a window would open a title bar lower on every start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    now.x = x - left;
    now.y = y - top;
    return now;
}

void SdlWindow::setIcon(const ImageData& icon) {
    if (icon.empty()) return;
    // The surface borrows the icon's pixels, four bytes each with no row padding, so `icon` must
    // stay alive until the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logLine("WINDOW", std::string("no icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);  // SDL keeps a copy
    SDL_FreeSurface(surface);
}

void SdlWindow::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    // Saved while fullscreen_ is still false; afterwards placement() would only return the old
    // windowed_.
    if (on) windowed_ = placement();
    if (unmanaged_) {
        coverDisplay(on);
        fullscreen_ = on;
    } else if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = on;
    } else {
        // fullscreen_ keeps its value on refusal, so a later call with the same wish tries again.
        logLine("WINDOW", std::string("full screen refused: ") + SDL_GetError());
    }
}

void SdlWindow::coverDisplay(bool on) {
    // Starts with the saved windowed size, used when leaving; entering overwrites all four values
    // with the display's bounds.
    SDL_Rect bounds{0, 0, windowed_.width, windowed_.height};
    if (on) {
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
    } else {
        bounds.x = windowed_.x.value_or(int(SDL_WINDOWPOS_CENTERED));
        bounds.y = windowed_.y.value_or(int(SDL_WINDOWPOS_CENTERED));
    }
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
}

std::string SdlWindow::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is running, and a std::string can't be built from
    // null.
    return name ? name : "";
}

}  // namespace cw
