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

// A key going down (`repeat`: again while held, as the system repeats it), with the modifiers `mod`.
inline SDL_Event keyDown(SDL_Scancode code, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.keysym.mod = mod;
    return e;
}

// A gamepad's button going down.
inline SDL_Event padButtonDown(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = Uint8(button);
    e.cbutton.state = SDL_PRESSED;
    return e;
}

// The mouse wheel turned by `steps` notches (positive: away from the player).
inline SDL_Event wheel(float steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = steps;
    e.wheel.y = int(steps);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

}  // namespace cw::test
