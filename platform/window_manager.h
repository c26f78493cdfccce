#pragma once
// Whether a window manager looks after the desktop's windows. On X11 without one, nobody carries out
// a request for full screen (SDL would then believe the window as large as the display while it kept
// its size), so the window does it itself.
struct SDL_Window;

namespace cw {

// True unless `window` is on an X11 display on which no window manager runs.
bool windowManagerRuns(SDL_Window* window);

// The size the X server gives `window`, in pixels; false where that cannot be asked (not X11). SDL's
// own idea of the size can lag behind it when nobody manages the window.
bool realWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace cw
