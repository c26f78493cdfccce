/*
 * Sets the hint's text once at start, then decides on every frame, from the device and the info
 * text, whether the hint shows.
 */
#include "ui/key_hint.h"

#include "engine/widgets/text_label.h"
#include "game/game_context.h"
#include "platform/device_services.h"

void keyHint::onStart() {
    hint_ = object().get<cw::TextLabel>();
    if (hint_) hint_->setText(keysText);
    // Looked up only once, and by-name look-ups find active objects only. If "helpInfo" is
    // inactive at start, the hint stays hidden.
    if (cw::GameObject* info = scene().findByName("helpInfo")) instruction_ = info->get<cw::TextLabel>();
}

void keyHint::onFrame() {
    if (!hint_) return;
    cw::DeviceServices* device = gameContext().device;
    // Missing device services count as having no tilt sensor.
    const bool tilts = device && device->hasTiltSensor();
    hint_->setEnabled(!tilts && instruction_ && instruction_->enabled() && instruction_->object().activeInTree() &&
                      instruction_->text() == swimInstruction);
}
