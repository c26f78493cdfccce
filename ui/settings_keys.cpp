// The settings panel's keys: a row for each of the player's actions, the wait for the next key, the
// refusal of a key another action has, and the defaults again.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_label.h"
#include "game/game_context.h"
#include "platform/player_options.h"
#include "ui/settings_panel.h"

// Without the template or the list, keyRows_ stays empty, and refresh then skips each missing row.
void settingsPanel::makeKeyRows() {
    const cw::GameObject* original = engine().resources().findTemplate(keyRowTemplate);
    if (!original || !keyList_) {
        cw::logLine("MENU", "the settings panel needs the template \"settings/keyRow\" and \"keyRows\"");
        return;
    }
    for (cw::KeyAction action : cw::keyActions) {
        cw::GameObject& row = scene().spawn(*original, original->localPosition(), original->localRotation());
        row.setParent(keyList_.get(), false);
        row.setName(std::string("key ") + cw::actionKeyName(action));
        if (cw::GameObject* title = row.child("action"))
            if (auto* label = title->get<cw::TextLabel>()) label->setText(cw::actionTitle(action));
        // The handler captures its own action, so a click starts the wait for this row and no
        // other.
        if (auto* button = row.get<cw::Button>()) button->addClickHandler([this, action] { chooseKey(int(action)); });
        keyRows_[std::size_t(action)] = &row;
    }
}

void settingsPanel::chooseKey(int action) {
    if (action < 0 || action >= int(cw::keyActionCount)) return;
    play();
    // A click on another row during a wait simply replaces the action and its line, so at most one
    // action waits.
    waitingFor_ = cw::KeyAction(action);
    engine().input().askForKey();
    keysLine_ = cw::Phrase("Press a key for {action}").withText("action", cw::actionTitle(*waitingFor_));
}

void settingsPanel::stopWaiting() {
    if (!waitingFor_) return;
    waitingFor_.reset();
    engine().input().stopAskingForKey();
    keysLine_ = {};
}

void settingsPanel::takeChosenKey() {
    if (!waitingFor_) return;
    cw::Input& input = engine().input();
    const std::optional<int> key = input.takeGivenKey();
    if (!key) {
        if (!input.keyAsked()) stopWaiting();  // the wait was given up elsewhere
        return;
    }
    const cw::KeyAction action = *waitingFor_;
    // The wait ends before the key is judged, so after Escape or a refusal the player has to click
    // the row again.
    waitingFor_.reset();
    keysLine_ = {};
    cw::PlayerOptions* chosen = gameContext().options;
    if (*key == cw::escapeKey() || !chosen) return;  // Escape cancels
    const cw::KeyBindings::Outcome outcome = chosen->keys.bind(action, *key);
    if (outcome.refusal != cw::KeyBindings::Refusal::none) {
        // A refusal returns before keep, so nothing is written and the line gives the reason.
        keysLine_ = cw::refusalLine(*key, outcome);
        return;
    }
    keep();
}

void settingsPanel::resetKeys() {
    cw::PlayerOptions* chosen = gameContext().options;
    if (!chosen) return;
    play();
    // A wait left running would let the next key alter the defaults just brought back.
    stopWaiting();
    chosen->keys = cw::KeyBindings::defaults();
    // stopWaiting returns early when nothing waits, so the line of an earlier refusal is cleared
    // here.
    keysLine_ = {};
    keep();
}
