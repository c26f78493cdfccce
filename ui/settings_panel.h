#pragma once
// `settingsPanel`: the settings, opened from the round settings button of the title screen over the
// menus: the sound's volume, the language, and on the desktop full screen or a window, the frame cap,
// the player's keys and quitting. Every choice applies at once and is kept in options.json
// (platform/player_options.h).
//
// - It opens only on the menus (no game starting or running); its close button, the back key, Escape
//   and a pad's B close it.
// - The back key on the title screen, with nothing over it, asks "Quit Coralwick?" where the game can
//   quit (the desktop); Yes ends the game as closing the window does (the coins are saved), No, the
//   back key and Escape leave the question.
// - A key's row waits for the next key ("Press a key for Climb"; Escape cancels). A key that another
//   action has is refused with a line naming that action; "Reset keys" brings back the defaults.
//
// Sits on the canvas "settingsCanvas", which stays active; the panel "settings" and the question
// "quitQuestion" are its children, inactive at start.
#include <array>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/phrase.h"
#include "engine/core/scene.h"
#include "platform/key_bindings.h"

namespace cw {
class SoundSource;
class TextLabel;
struct PlayerOptions;
class DesktopControls;
}  // namespace cw

class settingsPanel : public cw::BehaviourOf<settingsPanel> {
public:
    static constexpr const char* kind = "settingsPanel";
    // Content field "clickSound"; the operations are the panel's buttons.
    static void describe(cw::BehaviourTypeBuilder<settingsPanel>& b);

    // The volume's buttons move it by this much.
    static constexpr float volumeStep = 0.1f;
    // The player's key rows, made from this template under "keyRows" (the list "keyList" scrolls them
    // where the screen is short).
    static constexpr const char* keyRowTemplate = "settings/keyRow";

    cw::ClipRef clickSound;

    void onStart() override;
    void onFrame() override;

    void openSettings();
    void closeSettings();
    void volumeDown();
    void volumeUp();
    // The volume track under the pointer: the level where it is along the track.
    void volumeAt();
    void nextLanguage();
    void switchFullscreen();
    void switchFrameCap();
    // Smooth edges (multisampling) or sharp ones, kept in options.json.
    void switchSmoothEdges();
    void askQuit();
    void quitYes();
    void quitNo();
    // The row of an action waits for its key.
    void chooseKey(int action);
    void resetKeys();

    bool isOpen() const;
    bool questionOpen() const;
    // The action waiting for its key, if one is.
    std::optional<cw::KeyAction> waitingFor() const { return waitingFor_; }

private:
    void play();
    void setVolume(float level);
    void refresh();
    void placeRows();
    void fitPageBox();
    void makeKeyRows();
    void takeChosenKey();
    void stopWaiting();
    void keep();
    // Turns a desktop-only choice of the player's over, applies it at once and keeps it.
    void switchDesktopChoice(bool cw::PlayerOptions::*choice, void (cw::DesktopControls::*apply)(bool));
    bool titleUncovered();
    cw::PlayerOptions* options() const;

    cw::SoundSource* audio_ = nullptr;
    cw::ObjectRef panel_, question_, settingsButton_, keyList_;
    std::array<cw::ObjectRef, cw::keyActionCount> keyRows_;
    std::optional<cw::KeyAction> waitingFor_;
    cw::Phrase keysLine_;
};
