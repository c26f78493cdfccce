/*
 * Decides each frame whether a key hint shows under another text and what it says. The start step
 * finds the hint's label and the text it explains; after that keysNow() picks a phrase from the
 * game state, the clock and the player's key bindings, and onFrame() shows it or hides the label.
 * The fixed wording serves while the keys concerned are the defaults, otherwise a phrase is built
 * from the keys' names.
 */
#include "ui/key_hint.h"

#include "engine/core/engine.h"
#include "engine/widgets/text_label.h"
#include "game/game_context.h"
#include "game/menu.h"
#include "platform/device_services.h"
#include "platform/key_bindings.h"
#include "platform/player_options.h"

namespace {

// One changed action is enough for false: with only dive rebound, the swim hint names all four
// actions' keys instead of using the fixed wording.
bool asByDefault(const cw::KeyBindings& keys, std::initializer_list<cw::KeyAction> actions) {
    const cw::KeyBindings defaults = cw::KeyBindings::defaults();
    for (cw::KeyAction action : actions)
        if (keys.keysOf(action) != defaults.keysOf(action)) return false;
    return true;
}

}  // namespace

cw::Phrase keyHint::swimKeysFor(const cw::KeyBindings& keys) {
    using cw::KeyAction;
    if (asByDefault(keys, {KeyAction::steerLeft, KeyAction::steerRight, KeyAction::climb, KeyAction::dive}))
        return swimKeys;
    return cw::Phrase("{left} and {right} steer, {climb} and {dive} climb and dive, drag with the mouse, or a pad's "
                      "left stick")
        .with("left", keys.namesOf(KeyAction::steerLeft))
        .with("right", keys.namesOf(KeyAction::steerRight))
        .with("climb", keys.namesOf(KeyAction::climb))
        .with("dive", keys.namesOf(KeyAction::dive));
}

cw::Phrase keyHint::resumeKeysFor(const cw::KeyBindings& keys) {
    if (asByDefault(keys, {cw::KeyAction::pause})) return resumeKeys;
    return cw::Phrase("{keys} or a pad's Start").with("keys", keys.namesOf(cw::KeyAction::pause));
}

// Any "under" other than "pause" counts as "info". If the explained text is not found,
// `explained_` stays null and the hint stays hidden.
void keyHint::onStart() {
    hint_ = object().get<cw::TextLabel>();
    if (cw::GameObject* text = scene().findByName(under == "pause" ? "pause" : "helpInfo"))
        explained_ = text->get<cw::TextLabel>();
}

std::optional<cw::Phrase> keyHint::keysNow() const {
    const GameContext& context = gameContext();
    if (context.device && context.device->hasTiltSensor()) return std::nullopt;
    if (!explained_ || !explained_->enabled() || !explained_->object().activeInTree()) return std::nullopt;
    // Static, because `keys` below may refer to it when the context has no options.
    static const cw::KeyBindings defaults = cw::KeyBindings::defaults();
    const cw::KeyBindings& keys = context.options ? context.options->keys : defaults;
    if (under == "pause") {
        if (menu::gameState == menu::playing && engine().clock().timeScale() == 0.0f) return resumeKeysFor(keys);
        return std::nullopt;
    }
    if (menu::gameState == menu::playing) return swimKeysFor(keys);
    // On the menus "helpInfo" can hold other texts; only this one, compared by content, gets the
    // menu keys.
    if (menu::gameState == menu::idle && explained_->text() == menusHelp) return cw::Phrase(menuKeys);
    return std::nullopt;
}

void keyHint::onFrame() {
    if (!hint_) return;
    const std::optional<cw::Phrase> keys = keysNow();
    if (keys && hint_->text() != keys->english()) hint_->setText(*keys);
    hint_->setEnabled(keys.has_value());
}
