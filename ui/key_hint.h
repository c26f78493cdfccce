#pragma once
// `keyHint`: a line that names the keys, on a device without a tilt sensor (a desktop), where the
// game's texts speak of tilting and touching. It sits on its own text label, under the text it
// explains, and shows while that text shows; the text itself stays as it is. By its "under" field:
// - "info" (the default): under the info text "helpInfo". While a game plays, every instruction it
//   shows (at the game's start, and the help during it) gets the swim keys; on the menus, the help's
//   "Pick a mini game." gets the menu keys.
// - "pause": under the pause label, while the game is paused: how to resume.
// The swim keys and the pause keys are the player's own (the settings panel): the words below while
// they are the defaults, else the keys' names.
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/phrase.h"
#include "engine/core/scene.h"

namespace cw {
class TextLabel;
class KeyBindings;
}  // namespace cw

class keyHint : public cw::BehaviourOf<keyHint> {
public:
    static constexpr const char* kind = "keyHint";
    static void describe(cw::BehaviourTypeBuilder<keyHint>& b) { b.field("under", &keyHint::under); }

    static constexpr const char* menusHelp = cw::playerText("Pick a mini game.");
    static constexpr const char* swimKeys = cw::playerText("Arrow keys or WASD, drag with the mouse, or a pad's left stick");
    static constexpr const char* menuKeys = cw::playerText("Arrow keys or Tab to choose, Return or a pad's A to press");
    static constexpr const char* resumeKeys = cw::playerText("P, Pause or a pad's Start");

    std::string under = "info";

    // The swim keys' and the resume keys' hints for the player's keys.
    static cw::Phrase swimKeysFor(const cw::KeyBindings& keys);
    static cw::Phrase resumeKeysFor(const cw::KeyBindings& keys);

    void onStart() override;
    void onFrame() override;

private:
    // The keys to name this frame; none when the hint is hidden.
    std::optional<cw::Phrase> keysNow() const;

    cw::TextLabel* hint_ = nullptr;       // this object's label
    cw::TextLabel* explained_ = nullptr;  // the text it sits under: "helpInfo" or "pause"
};
