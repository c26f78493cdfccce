#include "ui/key_hint.h"

#include "engine/core/engine.h"
#include "engine/widgets/text_label.h"
#include "game/game_context.h"
#include "game/menu.h"
#include "platform/device_services.h"
#include "platform/key_bindings.h"
#include "platform/player_options.h"

namespace {

bool asByDefault(const cw::KeyBindings& keys, std::initializer_list<cw::KeyAction> actions) {
    const cw::KeyBindings defaults = cw::KeyBindings::defaults();
    for (cw::KeyAction action : actions)
        if (keys.keysOf(action) != defaults.keysOf(action)) return false;
    return true;
}

}  // namespace

std::string keyHint::swimKeysFor(const cw::KeyBindings& keys) {
    using cw::KeyAction;
    if (asByDefault(keys, {KeyAction::steerLeft, KeyAction::steerRight, KeyAction::climb, KeyAction::dive}))
        return swimKeys;
    return keys.namesOf(KeyAction::steerLeft) + " and " + keys.namesOf(KeyAction::steerRight) + " steer, " +
           keys.namesOf(KeyAction::climb) + " and " + keys.namesOf(KeyAction::dive) +
           " climb and dive, drag with the mouse, or a pad's left stick";
}

std::string keyHint::resumeKeysFor(const cw::KeyBindings& keys) {
    if (asByDefault(keys, {cw::KeyAction::pause})) return resumeKeys;
    return keys.namesOf(cw::KeyAction::pause) + " or a pad's Start";
}

void keyHint::onStart() {
    hint_ = object().get<cw::TextLabel>();
    if (cw::GameObject* text = scene().findByName(under == "pause" ? "pause" : "helpInfo"))
        explained_ = text->get<cw::TextLabel>();
}

std::string keyHint::keysNow() const {
    const GameContext& context = gameContext();
    if (context.device && context.device->hasTiltSensor()) return {};
    if (!explained_ || !explained_->enabled() || !explained_->object().activeInTree()) return {};
    const cw::KeyBindings keys = context.options ? context.options->keys : cw::KeyBindings::defaults();
    if (under == "pause")
        return menu::gameState == menu::playing && engine().clock().timeScale() == 0.0f ? resumeKeysFor(keys)
                                                                                        : std::string();
    if (menu::gameState == menu::playing) return swimKeysFor(keys);
    return menu::gameState == menu::idle && explained_->text() == menusHelp ? menuKeys : "";
}

void keyHint::onFrame() {
    if (!hint_) return;
    const std::string keys = keysNow();
    if (!keys.empty() && hint_->text() != keys) hint_->setText(keys);
    hint_->setEnabled(!keys.empty());
}
