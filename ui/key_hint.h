#pragma once
// `keyHint`: the line under the swim instruction that names the keys, on a device without a tilt
// sensor (a desktop): the instruction says "Tilt or touch to swim", and there is nothing to tilt.
// It sits on its own text label and shows while the info text shows that instruction (at the start of
// a free swim, and with the help during one); the instruction itself stays as it is.
#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace cw {
class TextLabel;
}

class keyHint : public cw::BehaviourOf<keyHint> {
public:
    static constexpr const char* kind = "keyHint";
    static void describe(cw::BehaviourTypeBuilder<keyHint>&) {}

    static constexpr const char* swimInstruction = "Tilt or touch to swim";
    static constexpr const char* keysText = "Arrow keys or WASD, drag with the mouse, or a pad's left stick";

    void onStart() override;
    void onFrame() override;

private:
    cw::TextLabel* hint_ = nullptr;         // this object's label
    cw::TextLabel* instruction_ = nullptr;  // the info text, "helpInfo"
};
