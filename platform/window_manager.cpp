/*
 * Asks the X server directly about the game's window, through the display and window handles SDL
 * hands out. Off X11, the answers are "managed" and "size unknown".
 */
#include "platform/window_manager.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace cw {

bool windowManagerRuns(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL requires the caller to fill in the version; without it the query below fails.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // A manager following the desktop conventions (EWMH) names its own window on the root window.
    Display* display = info.info.x11.display;
    // True means only look the name up: None says no client of this server has ever used it.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    // A missing property also returns Success, with type None and count 0, so the type and count
    // must be checked too.
    const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &value) == Success &&
                       type == XA_WINDOW && count == 1;
    // Xlib allocates the value, even when its type or count then fails the check.
    if (value) XFree(value);
    return named;
#else
    (void)window;
    return true;
#endif
}

bool realWindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    // The outputs are written only after this succeeds, so on false the caller's values stand.
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
#else
    (void)window, (void)width, (void)height;
    return false;
#endif
}

}  // namespace cw
