#pragma once
// `pauseShade`: a dark veil over the whole tank while a game is paused, so the pause is hard to miss.
// It shows its object's Image while a game plays with the clock stopped, and hides it otherwise. The
// object sits before the game's other widgets, which stay bright over it; it never takes the pointer.
#include "engine/core/behaviour.h"

namespace cw {
class Image;
}

class pauseShade : public cw::BehaviourOf<pauseShade> {
public:
    static constexpr const char* kind = "pauseShade";
    static void describe(cw::BehaviourTypeBuilder<pauseShade>&) {}

    void onStart() override;
    void onFrame() override;

private:
    cw::Image* veil_ = nullptr;  // this object's picture
};
