#pragma once
// `saveNotice`: the line on screen that tells the player about the saved game, over every panel of the
// game (the menus, a game, the shop). It shows, one under the other:
// - a line told once (a saved game that could not be read and is kept aside, one made by a newer
//   Coralwick), for `onceSeconds` of real time each, in the order they were told;
// - while the game is not being saved, why not ("Not saved: the disk is full"), until a save succeeds.
// Both come from gameContext().saveStatus (platform/save_status.h), where the store and the platform's
// storage report. It sits on the object "saveNotice", whose children "saveNoticeBack" (an image behind
// the text) and "saveNoticeText" (the text) are shown only while there is something to say. It runs
// on real time, so a paused game still shows it.
#include "engine/core/behaviour.h"
#include "engine/core/phrase.h"
#include "engine/core/scene.h"

namespace cw {
class TextLabel;
}

class saveNotice : public cw::BehaviourOf<saveNotice> {
public:
    static constexpr const char* kind = "saveNotice";
    static void describe(cw::BehaviourTypeBuilder<saveNotice>&) {}

    static constexpr double onceSeconds = 8.0;

    void onStart() override;
    void onFrame() override;

private:
    cw::GameObject* back_ = nullptr;
    cw::GameObject* textObject_ = nullptr;
    cw::TextLabel* text_ = nullptr;
    cw::Phrase once_;        // the line told once that is on screen now
    double onceLeft_ = 0.0;  // its seconds left
};
