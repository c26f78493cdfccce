/*
 * Turns SDL's events and device readings into the game's input: pointer, wheel, navigation, axes
 * and tilt. poll() first drains the event queue through handle(), which feeds Input, the window or
 * a callback, and then samples the keys, sticks and sensor as they stand. That order matters,
 * because key events maintain the held_ set that the sampling reads. Apart from the queue, an
 * event watch calls the background and focus callbacks as soon as SDL raises the event, without
 * waiting for the next poll.
 */
#include "platform/sdl_input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "platform/sdl_window.h"

namespace cw {

namespace {

constexpr float stickDeadZone = 0.2f;
// The stick moves the focus once pushed past `stickPush` and is let go below `stickRelease`; held,
// it repeats after `stickFirstRepeatMs`, then every `stickRepeatMs`.
constexpr float stickPush = 0.5f, stickRelease = 0.3f;
constexpr Uint32 stickFirstRepeatMs = 450, stickRepeatMs = 180;

// The navigation key of a keyboard key, if it is one (Escape, the cancel key, is handled apart).
std::optional<NavigationKey> navigationKey(const SDL_Keysym& key) {
    // Scancodes name places on the keyboard, so these keys stay put whatever the layout.
    switch (key.scancode) {
    case SDL_SCANCODE_UP: return NavigationKey::up;
    case SDL_SCANCODE_DOWN: return NavigationKey::down;
    case SDL_SCANCODE_LEFT: return NavigationKey::left;
    case SDL_SCANCODE_RIGHT: return NavigationKey::right;
    case SDL_SCANCODE_TAB: return key.mod & KMOD_SHIFT ? NavigationKey::previous : NavigationKey::next;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE: return NavigationKey::press;
    case SDL_SCANCODE_PAGEUP: return NavigationKey::pageUp;
    case SDL_SCANCODE_PAGEDOWN: return NavigationKey::pageDown;
    case SDL_SCANCODE_HOME: return NavigationKey::first;
    case SDL_SCANCODE_END: return NavigationKey::last;
    default: return std::nullopt;
    }
}

// A held key may walk the focus on, but must not press the focused control again and again.
bool repeats(NavigationKey key) { return key != NavigationKey::press; }

float stickValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    float v = float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    if (std::abs(v) < stickDeadZone) return 0.0f;
    // The range past the dead zone is stretched back to 0..1, so the value grows from 0 at its
    // edge instead of jumping: 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The clamp is for the raw value
    // -32768, which lands just below -1.
    return std::clamp((v - std::copysign(stickDeadZone, v)) / (1.0f - stickDeadZone), -1.0f, 1.0f);
}

}  // namespace

// Builds the pull a tilted device would feel. Full deflection moves x or y by a third of a g, and
// z takes what is left, so the vector has length 1 as long as x and y leave room for it.
Vec3 emulatedTilt(float horizontal, float vertical) {
    const float x = std::clamp(horizontal, -1.0f, 1.0f) / 3.0f;
    const float y = Input::levelAcceleration.y - std::clamp(vertical, -1.0f, 1.0f) / 3.0f;
    // With no input the level constant itself is returned, free of rounding from the square root.
    if (horizontal == 0.0f && vertical == 0.0f) return Input::levelAcceleration;
    return {x, y, -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y))};
}

SdlInput::SdlInput(Input& input, SdlWindow& window, InputCallbacks callbacks, const std::filesystem::path& dataFolder)
    : input_(input), window_(window), callbacks_(std::move(callbacks)) {
    // A failure here is logged and no more: keyboard, mouse and touch work without gamepads.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logLine("INPUT", std::string("no gamepads: ") + SDL_GetError());
    if (!dataFolder.empty()) {
        const auto mappings = dataFolder / "gamecontrollerdb.txt";
        // The error_code overload reports a folder that cannot be read as no file, where the other
        // one would throw.
        std::error_code error;
        if (std::filesystem::is_regular_file(mappings, error) &&
            SDL_GameControllerAddMappingsFromFile(mappings.string().c_str()) < 0)
            logLine("INPUT", "gamecontrollerdb.txt not read: " + std::string(SDL_GetError()));
    }
    // Pads present at start arrive as CONTROLLERDEVICEADDED events too; they are opened in poll().
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        // An accelerometer that fails to open leaves sensor_ null, so the loop goes on to the next
        // one.
        for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
    }
    logLine("INPUT", sensor_ ? "tilt from the accelerometer" : "tilt emulated by arrows, WASD and the left stick");
    SDL_AddEventWatch(&SdlInput::eventWatch, this);
}

SdlInput::~SdlInput() {
    // The watch holds a pointer to this object, so it goes before anything else is torn down. Pads
    // and sensor are closed before the subsystems they belong to.
    SDL_DelEventWatch(&SdlInput::eventWatch, this);
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (sensor_) SDL_SensorClose(sensor_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL calls this while the event is being raised, possibly on another thread than poll()'s. A
// phone may suspend the app before the next poll, so the background callback cannot wait for the
// queue.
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
    // The window's points may be fewer than the screen's pixels. With 800 by 600 points on 1600 by
    // 1200 pixels both factors are 2, and a click at y = 100 becomes 1200 - 200 = 1000, counted
    // from the bottom. A window of no size falls back to a factor of 1.
    const float sx = window_.pointWidth() > 0 ? float(screen.width) / float(window_.pointWidth()) : 1.0f;
    const float sy = window_.pointHeight() > 0 ? float(screen.height) / float(window_.pointHeight()) : 1.0f;
    return {float(x) * sx, float(screen.height) - float(y) * sy};
}

Vec2 SdlInput::fromTouch(float x, float y) const {
    const Screen screen = window_.screen();
    // SDL gives touches as fractions of the window from its top left corner, so y = 0.25 on a
    // height of 1200 becomes 900.
    return {x * float(screen.width), (1.0f - y) * float(screen.height)};
}

void SdlInput::pointer(PointerPhase phase, Vec2 position) {
    input_.setPointerPosition(position);
    input_.queuePointer({phase, position});
}

void SdlInput::openPad(int deviceIndex) {
    // Joysticks for which SDL has no controller mapping are passed over.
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
            key(e);
            break;
        case SDL_KEYUP:
            if (e.key.keysym.scancode < int(held_.size())) held_.reset(std::size_t(e.key.keysym.scancode));
            break;
        case SDL_MOUSEWHEEL: {
            // SDL also sends mouse events made up from touches. The finger events cover those, and
            // without these checks one tap would count twice.
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports its steps with the sign turned, and this turns them back.
            const float steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            if (steps == 0.0f) break;
            playerActed_ = true;
            input_.queueWheel({input_.pointerPosition(), steps});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Each mouse button counts as the player acting, though just the left one moves the
            // pointer on to a press.
            playerActed_ = true;
            if (e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            pointer(PointerPhase::down, fromWindowPoints(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Without the button held the position still follows the mouse, but no drag is queued.
            if (mouseDown_)
                pointer(PointerPhase::drag, fromWindowPoints(e.motion.x, e.motion.y));
            else
                input_.setPointerPosition(fromWindowPoints(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not seen here is dropped, so an up from the mouse follows
            // a down.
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
            // The lift of a finger other than the tracked one does not end the press.
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            pointer(PointerPhase::up, fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index; for the removal below it is the joystick's
            // instance id, hence the different lookup there.
            openPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Each pad is closed in the same step that drops it from the list, so the sampling and
            // the destructor do not meet a closed one.
            std::erase_if(pads_, [&](SDL_GameController* pad) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which) return false;
                SDL_GameControllerClose(pad);
                logLine("INPUT", "gamepad removed");
                return true;
            });
            break;
        case SDL_CONTROLLERAXISMOTION:
            // A resting stick that drifts within the dead zone does not count as the player
            // acting.
            if (std::abs(float(e.caxis.value) / 32767.0f) >= stickDeadZone) playerActed_ = true;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            playerActed_ = true;
            padButton(e.cbutton.button);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) window_.setFocused(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                window_.setFocused(false);
                held_.reset();  // the key ups may go to another window
            }
            break;
        default:
            break;
    }
}

// Until bindings are set, the defaults are used, built once at the first call.
const KeyBindings& SdlInput::keys() const {
    static const KeyBindings defaults = KeyBindings::defaults();
    return keys_ ? *keys_ : defaults;
}

// Two held keys of one action still give 1, not 2, so the axes built from the differences stay
// within -1..1.
float SdlInput::held(KeyAction action) const {
    for (int key : keys().keysOf(action))
        if (key >= 0 && key < int(held_.size()) && held_[std::size_t(key)]) return 1.0f;
    return 0.0f;
}

void SdlInput::key(const SDL_Event& e) {
    const SDL_Scancode code = e.key.keysym.scancode;
    const std::optional<KeyAction> action = keys().actionOf(code);
    // Switching to full screen or taking a screenshot does not count as the player acting.
    const bool windowKey = action == KeyAction::fullscreen || action == KeyAction::screenshot;
    if (!e.key.repeat && !windowKey) playerActed_ = true;
    // While a key is being asked for, the press goes there and does nothing else; it is not marked
    // as held either, so it cannot steer. Repeats are swallowed, so a key still down from before
    // is not taken as the answer.
    if (input_.keyAsked()) {
        if (!e.key.repeat) input_.giveKey(code);
        return;
    }
    if (code < int(held_.size())) held_.set(std::size_t(code));
    // An action does not end the handling: a key bound to steering may be an arrow as well, and
    // then it also moves the focus.
    if (action && !e.key.repeat) keyAction(*action);
    if (const std::optional<NavigationKey> navigation = navigationKey(e.key.keysym)) {
        if (!e.key.repeat || repeats(*navigation)) input_.queueNavigation(*navigation);
        return;
    }
    if (e.key.repeat) return;
    // When Escape is bound to `back`, keyAction() has already queued the cancel, and a second one
    // would step back twice.
    if (code == SDL_SCANCODE_ESCAPE && action != KeyAction::back) {
        input_.queueNavigation(NavigationKey::cancel);
    } else if (code == SDL_SCANCODE_AC_BACK) {
        input_.pressBack();
    }
}

void SdlInput::keyAction(KeyAction action) {
    switch (action) {
    case KeyAction::back:
        input_.pressBack();
        input_.queueNavigation(NavigationKey::cancel);
        break;
    case KeyAction::pause:
        // The keyboard's pause and resume, as a pad's Start: a game paused by the window losing its
        // focus must be resumable without a mouse, and the keys cannot reach the pause label.
        if (callbacks_.onPause) callbacks_.onPause();
        break;
    case KeyAction::nextView:
        if (callbacks_.onNextView) callbacks_.onNextView();
        break;
    case KeyAction::screenshot:
        if (callbacks_.onScreenshot) callbacks_.onScreenshot();
        break;
    case KeyAction::fullscreen: window_.toggleFullscreen(); break;
    default: break;  // steering is sampled while held
    }
}

void SdlInput::padButton(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
        input_.pressBack();
        input_.queueNavigation(NavigationKey::cancel);
        break;
    case SDL_CONTROLLER_BUTTON_START:
        if (callbacks_.onPause) callbacks_.onPause();
        break;
    case SDL_CONTROLLER_BUTTON_A: input_.queueNavigation(NavigationKey::press); break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: input_.queueNavigation(NavigationKey::up); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: input_.queueNavigation(NavigationKey::down); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: input_.queueNavigation(NavigationKey::left); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: input_.queueNavigation(NavigationKey::right); break;
    default: break;
    }
}

// `x` right and `y` up, each -1..1: the stick as four arrow keys.
void SdlInput::stickNavigation(float x, float y) {
    const float reach = std::max(std::abs(x), std::abs(y));
    // Between the two thresholds the held direction is kept, so a stick trembling around 0.5 does
    // not count as pushed anew each time.
    if (reach < stickRelease) stickHeld_ = -1;
    if (reach < stickPush) return;
    // The axis pushed farther decides; on a tie it is the vertical one.
    const NavigationKey way = std::abs(x) > std::abs(y) ? (x > 0.0f ? NavigationKey::right : NavigationKey::left)
                                                        : (y > 0.0f ? NavigationKey::up : NavigationKey::down);
    const Uint64 now = SDL_GetTicks64();
    if (stickHeld_ == int(way) && now < stickRepeatAt_) return;
    // A new direction steps at once and then waits longer. Pushed at 1000 ms, the stick steps at
    // 1000, 1450 and 1630, given a poll at those moments.
    stickRepeatAt_ = now + (stickHeld_ == int(way) ? stickRepeatMs : stickFirstRepeatMs);
    stickHeld_ = int(way);
    input_.queueNavigation(way);
}

void SdlInput::sampleAxesAndTilt() {
    float h = held(KeyAction::steerRight) - held(KeyAction::steerLeft);
    float v = held(KeyAction::climb) - held(KeyAction::dive);
    // The axes carry the keys alone; the sticks join further down, in the emulated tilt.
    input_.setAxes(h, v);
    float stickX = 0.0f, stickY = 0.0f;
    for (SDL_GameController* pad : pads_) {
        const float x = stickValue(pad, SDL_CONTROLLER_AXIS_LEFTX);
        const float y = -stickValue(pad, SDL_CONTROLLER_AXIS_LEFTY);  // SDL's stick y grows downward
        // On each axis the pad pushed farthest wins, so one lying idle does not weaken another.
        if (std::abs(x) > std::abs(stickX)) stickX = x;
        if (std::abs(y) > std::abs(stickY)) stickY = y;
    }
    // Done before the sensor branch returns, so the stick moves the focus on devices with an
    // accelerometer too.
    stickNavigation(stickX, stickY);
    if (sensor_) {
        // When the sensor cannot be read, no acceleration is set and Input keeps what it had. A
        // reading of 9.80665 on one axis becomes -1 there.
        float data[3] = {0.0f, 0.0f, 0.0f};
        // SDL reports m/s^2 with +y up the screen at rest; the game reads the device's pull, in g.
        if (SDL_SensorGetData(sensor_, data, 3) == 0)
            input_.setAcceleration(Vec3(-data[0], -data[1], -data[2]) / SDL_STANDARD_GRAVITY);
        // With a sensor, keys and sticks must not overwrite the measured tilt.
        return;
    }
    // The stick replaces a key's value when it is pushed farther, so a held key, worth 1, stands
    // against any stick.
    if (std::abs(stickX) > std::abs(h)) h = stickX;
    if (std::abs(stickY) > std::abs(v)) v = stickY;
    input_.setAcceleration(emulatedTilt(h, v));
}

void SdlInput::poll() {
    // Cleared before the events are read, so the flag tells whether the player acted since the
    // previous poll.
    playerActed_ = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    sampleAxesAndTilt();
}

}  // namespace cw
