#include "ui/key_hint.h"

#include "engine/core/engine.h"
#include "engine/widgets/text_label.h"
#include "game/game_context.h"
#include "game/menu.h"
#include "platform/device_services.h"

void keyHint::onStart() {
    hint_ = object().get<cw::TextLabel>();
    if (cw::GameObject* text = scene().findByName(under == "pause" ? "pause" : "helpInfo"))
        explained_ = text->get<cw::TextLabel>();
}

const char* keyHint::keysNow() const {
    cw::DeviceServices* device = gameContext().device;
    if (device && device->hasTiltSensor()) return nullptr;
    if (!explained_ || !explained_->enabled() || !explained_->object().activeInTree()) return nullptr;
    if (under == "pause")
        return menu::gameState == menu::playing && engine().clock().timeScale() == 0.0f ? resumeKeys : nullptr;
    if (menu::gameState == menu::playing) return swimKeys;
    return menu::gameState == menu::idle && explained_->text() == menusHelp ? menuKeys : nullptr;
}

void keyHint::onFrame() {
    if (!hint_) return;
    const char* keys = keysNow();
    if (keys && hint_->text() != keys) hint_->setText(keys);
    hint_->setEnabled(keys != nullptr);
}
