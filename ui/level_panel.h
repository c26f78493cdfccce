#pragma once
// `levelPanel`: the level chooser on the main panel. It builds the eight entries of "content panel"
// (the six games, more games and the daily share) from the template "levels/Button", and for the games
// with levels (2 to 4) opens the level picker "pickLevel" with its lock markers "lock2".."lock5".
//
// A choice reaches the controller only through its statics: `menu::whichGame`, for games with levels
// `menu::level`, then `menu::gameState` = 1 (start requested); the controller takes the request on its
// next frame.
//
// Sits on the chooser's panel, which must be active when the scene starts, as must "content panel" and
// "pickLevel" (look-ups by name find active objects only); the start step hides the picker.
#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace cw {
class SoundSource;
}

class levelPanel : public cw::BehaviourOf<levelPanel> {
public:
    static constexpr const char* kind = "levelPanel";
    // Content fields "clickSound" and "dudSound"; operations setupLevels, chooseGame, showLevels,
    // chooseLevel(int) and backOfOfLevelChooser.
    static void describe(cw::BehaviourTypeBuilder<levelPanel>& b);

    // Entries of the chooser, in list order; the index is the game number.
    static constexpr int entryCount = 8;
    // The entries' least height, a finger's, in density-independent pixels (1/160 inch): as high on a
    // phone as on a desktop, however small the phone's canvas scales the chooser.
    static constexpr float fingerHeightDp = 44.0f;

    cw::ObjectRef contentsPanel;     // "content panel"
    cw::ObjectRef tmp;               // the entry built last
    cw::ObjectRef levelPanelPicker;  // "pickLevel"
    // Rebuild request: while true, the next frame rebuilds every entry; the rebuild clears it.
    static bool updateButtons;
    cw::SoundSource* myAudio = nullptr;  // added to this object at start
    cw::ClipRef clickSound;              // leaving the picker
    cw::ClipRef dudSound;                // a level that is still locked

    void onStart() override;
    void onFrame() override;

    // Destroys the entries of an earlier build (they go at the end of the frame) and builds all eight.
    void setupLevels();
    // Click handler of every entry: the game number is the text of the pressed entry's child "lev".
    void chooseGame();
    // Opens the picker for `menu::whichGame`; a marker shows over every level above the game's lock.
    void showLevels();
    // Click handler of the picker's level buttons: a locked level plays the dud sound and changes
    // nothing; an open one closes the picker and requests the game at that level.
    void chooseLevel(int whichLevel);
    // Click handler of the picker's back button.
    void backOfOfLevelChooser();

    static void resetShared() { updateButtons = false; }

private:
    void play(const cw::ClipRef& clip);
};
