#pragma once
// `spinProp`: turns its object about its own forward (z) axis at a constant 1000 degrees per second
// of game time, in the positive sense; it stands still while the game is paused.
#include "engine/core/behaviour.h"

class spinProp : public cw::BehaviourOf<spinProp> {
public:
    static constexpr const char* kind = "spinProp";
    static constexpr float degreesPerSecond = 1000.0f;
    static void describe(cw::BehaviourTypeBuilder<spinProp>& b);

    void onFrame() override;
};
