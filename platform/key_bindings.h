#pragma once
// The desktop keyboard's keys for the player's actions, as the player chooses them. Keys are SDL
// scancodes (the position of a key on the keyboard, whatever letter the layout prints on it), named as
// SDL names them ("Left", "W", "F12"). The menus' own keys (arrows, Tab, Return, Space, Escape as
// cancel) and the gamepad's layout are fixed and are not part of the bindings.
//
// Each action has one key or more (the steering has the arrows and WASD by default); one key does one
// action only. Escape is kept for cancelling (a choice waiting for its key, a panel), so it can be
// bound to the back action alone, as it is by default.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/phrase.h"

namespace cw {

enum class KeyAction { steerLeft, steerRight, climb, dive, back, pause, nextView, screenshot, fullscreen };
constexpr std::size_t keyActionCount = 9;
constexpr std::array<KeyAction, keyActionCount> keyActions{
    KeyAction::steerLeft, KeyAction::steerRight, KeyAction::climb,      KeyAction::dive,      KeyAction::back,
    KeyAction::pause,     KeyAction::nextView,   KeyAction::screenshot, KeyAction::fullscreen};

// The action as the settings panel shows it ("Climb") and as options.json names it ("climb").
const char* actionTitle(KeyAction action);
const char* actionKeyName(KeyAction action);
std::optional<KeyAction> actionFromKeyName(std::string_view name);

// SDL's name of a scancode ("Left", "W"); empty for none it knows.
std::string keyName(int scancode);
// The scancode of an SDL key name (case as SDL accepts it); none when it names no key.
std::optional<int> keyFromName(std::string_view name);
// The scancode of Escape, the key that cancels.
int escapeKey();

class KeyBindings {
public:
    // Arrows and WASD steer, climb and dive; Escape is back; P and Pause pause; C the next camera view;
    // F12 a screenshot; F11 full screen.
    static KeyBindings defaults();

    const std::vector<int>& keysOf(KeyAction action) const { return keys_[std::size_t(action)]; }
    // The action `scancode` does; none when it is bound to none.
    std::optional<KeyAction> actionOf(int scancode) const;
    bool bound(KeyAction action, int scancode) const;

    // Why a key cannot be given to an action.
    enum class Refusal { none, takenByAnother, reservedForCancel, unknownKey };
    struct Outcome {
        Refusal refusal = Refusal::none;
        std::optional<KeyAction> holder;  // takenByAnother: the action that has the key
    };
    // Makes `scancode` the action's only key, unless another action holds it or it is Escape for an
    // action other than back; a refused key changes nothing. Binding an action its own key again
    // leaves it that key alone.
    Outcome bind(KeyAction action, int scancode);
    // Bindings with these keys by action, as a file has them; none unless every action has a key, every
    // key is one SDL knows, no key does two actions and Escape does nothing but back.
    static std::optional<KeyBindings> fromKeys(const std::array<std::vector<int>, keyActionCount>& keys);

    // "Left / A": the action's keys as the panel and the key hint name them.
    std::string namesOf(KeyAction action) const;

    bool operator==(const KeyBindings&) const = default;

private:
    std::array<std::vector<int>, keyActionCount> keys_;
};

// The line the settings panel shows for a refused key: "P is taken by Pause", "Escape cancels".
Phrase refusalLine(int scancode, const KeyBindings::Outcome& outcome);

}  // namespace cw
