#pragma once
// SDL events as a device would send them, for tests that feed a window's input handling.
#include <SDL.h>

namespace cw::test {

// A left-button press or release (`type`) at window point (x, y), from the mouse `which`
// (SDL_TOUCH_MOUSEID for one SDL made from a touch).
inline SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

}  // namespace cw::test
