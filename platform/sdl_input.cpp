#include "platform/sdl_input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "platform/sdl_window.h"

namespace cw {

namespace {

constexpr float stickDeadZone = 0.2f;

float stickValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    float v = float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    if (std::abs(v) < stickDeadZone) return 0.0f;
    return std::clamp((v - std::copysign(stickDeadZone, v)) / (1.0f - stickDeadZone), -1.0f, 1.0f);
}

}  // namespace

Vec3 emulatedTilt(float horizontal, float vertical) {
    const float x = std::clamp(horizontal, -1.0f, 1.0f) / 3.0f;
    const float y = Input::levelAcceleration.y - std::clamp(vertical, -1.0f, 1.0f) / 3.0f;
    if (horizontal == 0.0f && vertical == 0.0f) return Input::levelAcceleration;
    return {x, y, -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y))};
}

SdlInput::SdlInput(Input& input, SdlWindow& window, InputCallbacks callbacks, const std::filesystem::path& dataFolder)
    : input_(input), window_(window), callbacks_(std::move(callbacks)) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logLine("INPUT", std::string("no gamepads: ") + SDL_GetError());
    if (!dataFolder.empty()) {
        const auto mappings = dataFolder / "gamecontrollerdb.txt";
        std::error_code error;
        if (std::filesystem::is_regular_file(mappings, error) &&
            SDL_GameControllerAddMappingsFromFile(mappings.string().c_str()) < 0)
            logLine("INPUT", "gamecontrollerdb.txt not read: " + std::string(SDL_GetError()));
    }
    // Pads present at start arrive as CONTROLLERDEVICEADDED events too; they are opened in poll().
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
    }
    logLine("INPUT", sensor_ ? "tilt from the accelerometer" : "tilt emulated by arrows, WASD and the left stick");
    SDL_AddEventWatch(&SdlInput::eventWatch, this);
}

SdlInput::~SdlInput() {
    SDL_DelEventWatch(&SdlInput::eventWatch, this);
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (sensor_) SDL_SensorClose(sensor_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlInput::eventWatch(void* self, SDL_Event* event) {
    auto& me = *static_cast<SdlInput*>(self);
    if (event->type == SDL_APP_WILLENTERBACKGROUND && me.callbacks_.onBackground) me.callbacks_.onBackground();
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST &&
        me.callbacks_.onFocusLost)
        me.callbacks_.onFocusLost();
    return 1;
}

Vec2 SdlInput::fromWindowPoints(int x, int y) const {
    const Screen screen = window_.screen();
    const float sx = window_.pointWidth() > 0 ? float(screen.width) / float(window_.pointWidth()) : 1.0f;
    const float sy = window_.pointHeight() > 0 ? float(screen.height) / float(window_.pointHeight()) : 1.0f;
    return {float(x) * sx, float(screen.height) - float(y) * sy};
}

Vec2 SdlInput::fromTouch(float x, float y) const {
    const Screen screen = window_.screen();
    return {x * float(screen.width), (1.0f - y) * float(screen.height)};
}

void SdlInput::pointer(PointerPhase phase, Vec2 position) {
    input_.setPointerPosition(position);
    input_.queuePointer({phase, position});
}

void SdlInput::openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        pads_.push_back(pad);
        logLine("INPUT", std::string("gamepad connected: ") + SDL_GameControllerName(pad));
    }
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            if (callbacks_.onQuit) callbacks_.onQuit();
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
                window_.toggleFullscreen();
            } else if (e.key.keysym.scancode == SDL_SCANCODE_F12) {
                if (callbacks_.onScreenshot) callbacks_.onScreenshot();
            } else {
                playerActed_ = true;
            }
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                input_.pressBack();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            playerActed_ = true;
            if (e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            pointer(PointerPhase::down, fromWindowPoints(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (mouseDown_)
                pointer(PointerPhase::drag, fromWindowPoints(e.motion.x, e.motion.y));
            else
                input_.setPointerPosition(fromWindowPoints(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            pointer(PointerPhase::up, fromWindowPoints(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            playerActed_ = true;
            if (fingerDown_) break;  // one pointer: later fingers are ignored until the first lifts
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            pointer(PointerPhase::down, fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == finger_)
                pointer(PointerPhase::drag, fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            pointer(PointerPhase::up, fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            openPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(pads_, [&](SDL_GameController* pad) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which) return false;
                SDL_GameControllerClose(pad);
                logLine("INPUT", "gamepad removed");
                return true;
            });
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (std::abs(float(e.caxis.value) / 32767.0f) >= stickDeadZone) playerActed_ = true;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            playerActed_ = true;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
                input_.pressBack();
            else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START && callbacks_.onPause)
                callbacks_.onPause();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) window_.setFocused(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) window_.setFocused(false);
            break;
        default:
            break;
    }
}

void SdlInput::sampleAxesAndTilt() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const auto held = [&](SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b] ? 1.0f : 0.0f; };
    float h = held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) - held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A);
    float v = held(SDL_SCANCODE_UP, SDL_SCANCODE_W) - held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S);
    input_.setAxes(h, v);
    if (sensor_) {
        float data[3] = {0.0f, 0.0f, 0.0f};
        // SDL reports m/s^2 with +y up the screen at rest; the game reads the device's pull, in g.
        if (SDL_SensorGetData(sensor_, data, 3) == 0)
            input_.setAcceleration(Vec3(-data[0], -data[1], -data[2]) / SDL_STANDARD_GRAVITY);
        return;
    }
    for (SDL_GameController* pad : pads_) {
        const float x = stickValue(pad, SDL_CONTROLLER_AXIS_LEFTX);
        const float y = -stickValue(pad, SDL_CONTROLLER_AXIS_LEFTY);  // SDL's stick y grows downward
        if (std::abs(x) > std::abs(h)) h = x;
        if (std::abs(y) > std::abs(v)) v = y;
    }
    input_.setAcceleration(emulatedTilt(h, v));
}

void SdlInput::poll() {
    playerActed_ = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    sampleAxesAndTilt();
}

}  // namespace cw
