/*
 * Ties the player's actions to SDL scancodes and to the names both go by. A fixed table gives the
 * actions their titles and option names, and SDL translates keys to and from text. Bindings start
 * from defaults(), change one action at a time through bind(), or are built whole by fromKeys().
 * The last two hold to the same rules: SDL has a name for the key, Escape goes to back alone, and
 * no other action has the key. bind() gives the reason for a refusal, which refusalLine() puts
 * into words, while fromKeys() just returns nothing.
 */
#include "platform/key_bindings.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace cw {
namespace {

struct ActionNames {
    const char* title;
    const char* keyName;
};

// Indexed by KeyAction's value, so the rows must stay in the enum's order. A row too few still
// compiles and leaves null names at the end.
constexpr std::array<ActionNames, keyActionCount> actionNames{{
    {playerText("Steer left"), "steerLeft"},
    {playerText("Steer right"), "steerRight"},
    {playerText("Climb"), "climb"},
    {playerText("Dive"), "dive"},
    {playerText("Back"), "back"},
    {playerText("Pause"), "pause"},
    {playerText("Next camera view"), "nextView"},
    {playerText("Screenshot"), "screenshot"},
    {playerText("Full screen"), "fullscreen"},
}};

// The range alone is not enough: a key without a name would be saved as an empty text, which
// keyFromName() cannot read back.
bool knownKey(int scancode) {
    return scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES && !keyName(scancode).empty();
}

}  // namespace

const char* actionTitle(KeyAction action) { return actionNames[std::size_t(action)].title; }
const char* actionKeyName(KeyAction action) { return actionNames[std::size_t(action)].keyName; }

std::optional<KeyAction> actionFromKeyName(std::string_view name) {
    for (KeyAction action : keyActions)
        if (name == actionKeyName(action)) return action;
    return std::nullopt;
}

std::string keyName(int scancode) {
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return {};
    return SDL_GetScancodeName(SDL_Scancode(scancode));
}

std::optional<int> keyFromName(std::string_view name) {
    // The copy into a string supplies the ending zero that SDL needs and a string_view need not
    // have.
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
    if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return int(code);
}

int escapeKey() { return SDL_SCANCODE_ESCAPE; }

// Fills the lists directly, past the tests in bind() and fromKeys(), so an edit here must itself
// keep one action per key and Escape for back.
KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    const auto set = [&](KeyAction action, std::vector<int> keys) { b.keys_[std::size_t(action)] = std::move(keys); };
    set(KeyAction::steerLeft, {SDL_SCANCODE_LEFT, SDL_SCANCODE_A});
    set(KeyAction::steerRight, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D});
    set(KeyAction::climb, {SDL_SCANCODE_UP, SDL_SCANCODE_W});
    set(KeyAction::dive, {SDL_SCANCODE_DOWN, SDL_SCANCODE_S});
    set(KeyAction::back, {SDL_SCANCODE_ESCAPE});
    set(KeyAction::pause, {SDL_SCANCODE_P, SDL_SCANCODE_PAUSE});
    set(KeyAction::nextView, {SDL_SCANCODE_C});
    set(KeyAction::screenshot, {SDL_SCANCODE_F12});
    set(KeyAction::fullscreen, {SDL_SCANCODE_F11});
    return b;
}

std::optional<KeyAction> KeyBindings::actionOf(int scancode) const {
    for (KeyAction action : keyActions)
        if (bound(action, scancode)) return action;
    return std::nullopt;
}

bool KeyBindings::bound(KeyAction action, int scancode) const {
    const std::vector<int>& keys = keysOf(action);
    return std::find(keys.begin(), keys.end(), scancode) != keys.end();
}

KeyBindings::Outcome KeyBindings::bind(KeyAction action, int scancode) {
    if (!knownKey(scancode)) return {Refusal::unknownKey, std::nullopt};
    // Asked before the holder is looked up, so Escape for climb is answered with reservedForCancel
    // even while back holds it.
    if (scancode == escapeKey() && action != KeyAction::back) return {Refusal::reservedForCancel, std::nullopt};
    const std::optional<KeyAction> holder = actionOf(scancode);
    if (holder && *holder != action) return {Refusal::takenByAnother, holder};
    keys_[std::size_t(action)] = {scancode};
    return {};
}

std::optional<KeyBindings> KeyBindings::fromKeys(const std::array<std::vector<int>, keyActionCount>& keys) {
    KeyBindings b;
    for (KeyAction action : keyActions) {
        const std::vector<int>& wanted = keys[std::size_t(action)];
        if (wanted.empty()) return std::nullopt;
        for (int key : wanted) {
            if (!knownKey(key) || (key == escapeKey() && action != KeyAction::back)) return std::nullopt;
            // `b` has just the keys accepted so far, so a clash shows at the second use: with A
            // under both steerLeft and dive, dive finds steerLeft as the holder.
            const std::optional<KeyAction> holder = b.actionOf(key);
            if (holder && *holder != action) return std::nullopt;
            // A key repeated within one action's list is already held by that action and is
            // skipped: W, W becomes W.
            if (!holder) b.keys_[std::size_t(action)].push_back(key);
        }
    }
    return b;
}

std::string KeyBindings::namesOf(KeyAction action) const {
    std::string text;
    for (int key : keysOf(action)) text += (text.empty() ? "" : " / ") + keyName(key);
    return text;
}

Phrase refusalLine(int scancode, const KeyBindings::Outcome& outcome) {
    switch (outcome.refusal) {
    case KeyBindings::Refusal::takenByAnother:
        // bind() sets `holder` for this refusal alone, so no other case may dereference it.
        return Phrase("{key} is taken by {action}").with("key", keyName(scancode)).withText("action", actionTitle(*outcome.holder));
    case KeyBindings::Refusal::reservedForCancel: return playerText("Escape cancels");
    case KeyBindings::Refusal::unknownKey: return playerText("That key cannot be used");
    case KeyBindings::Refusal::none: break;
    }
    return {};
}

}  // namespace cw
