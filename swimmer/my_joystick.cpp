/*
 * Turns a finger's press, drag and release into a deflection from -1 to 1 on each axis, measured
 * from where the press began. The result is shared through static fields, which menu::motionStep
 * reads each fixed step. A press must come before a drag, since it sets the starting point.
 */
#include "swimmer/my_joystick.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/widgets/image.h"
#include "game/game_context.h"
#include "platform/device_services.h"

bool myJoystick::joyActive = false;
float myJoystick::joyX = 0.0f;
float myJoystick::joyY = 0.0f;

void myJoystick::resetShared() {
    joyActive = false;
    joyX = 0.0f;
    joyY = 0.0f;
}

void myJoystick::describe(cw::BehaviourTypeBuilder<myJoystick>& b) {
    b.operation("onDown", &myJoystick::onDown)
        .operation("onDrag", &myJoystick::onDrag)
        .operation("onUp", &myJoystick::onUp);
}

void myJoystick::onCreate() {
    if (cw::GameObject* knob = scene().findByName("joystickPic")) myJoystickPic = knob->get<cw::Image>();
    if (myJoystickPic) myJoystickPic->setEnabled(false);
    // The device's own report first; the window's measure of the screen where the device has none.
    cw::DeviceServices* device = gameContext().device;
    float dpi = device ? device->screenDpi() : 0.0f;
    // Written as a negation so that NaN is replaced too; moveRange divides in onDrag and must stay
    // above zero.
    if (!(dpi > 0.0f)) dpi = engine().screen().dpi;
    moveRange = dpi > 0.0f ? dpi : baselineDpi;
}

void myJoystick::placeKnob(cw::Vec2 screenPixels) {
    if (myJoystickPic) myJoystickPic->object().setPosition({screenPixels.x, screenPixels.y, 0.0f});
}

void myJoystick::onDown() {
    if (myJoystickPic) myJoystickPic->setEnabled(true);
    startPos = engine().input().pointerPosition();
    placeKnob(startPos);
    joyActive = true;
}

void myJoystick::onDrag() {
    dragPos = engine().input().pointerPosition();
    placeKnob(dragPos);
    // One inch of travel is full deflection: with moveRange 160, 80 pixels right gives 0.5 and 400
    // gives 1.
    joyX = std::clamp((dragPos.x - startPos.x) / moveRange, -1.0f, 1.0f);
    joyY = std::clamp((dragPos.y - startPos.y) / moveRange, -1.0f, 1.0f);
}

void myJoystick::onUp() {
    // Zeroed here because onDown leaves the old values, which would steer until the first drag.
    joyX = 0.0f;
    joyY = 0.0f;
    if (myJoystickPic) myJoystickPic->setEnabled(false);
    joyActive = false;
}
