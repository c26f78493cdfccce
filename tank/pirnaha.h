#pragma once
// `pirnaha`: a piranha of the piranha game. It hunts the objects tagged "fish": every second, while
// it has no live target, it takes the nearest fish (the first of equally near ones), leaving out fish
// already eaten in this frame; `distToSupper` is the distance to the target when it was chosen. A
// target that is gone, eaten by this piranha or another one, never holds the search back.
//
// Every fixed step it swims like a fish (see swim_step.h) toward its target, or straight on without
// one; it eats (destroys at the end of the frame) every fish it touches, with the chomp. Touching an
// object tagged "stingray" paralyses it for a random 10 to 20 s, restarted by a new touch: no push,
// no steering, its velocity zeroed; target choice and jaw go on.
//
// Every frame the direct child "jaw" snaps between 80 and 130 degrees about its own x axis by the
// game clock, one open-and-shut per 0.4 s.
//
// Content fields: "chompSound" (clip). Operations by name: "chooseFish", "revivePiranha".
#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace cw {
class Body;
class SoundSource;
}

class pirnaha : public cw::BehaviourOf<pirnaha> {
public:
    static constexpr const char* kind = "pirnaha";
    static void describe(cw::BehaviourTypeBuilder<pirnaha>& b);

    static constexpr float noLimit = 9999.0f;
    static constexpr float jawShut = 80.0f;
    static constexpr float jawOpen = 130.0f;

    float rotSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float turnFrac = 0.0f;
    cw::Vec3 targetDir{0.0f};
    cw::ObjectRef targetFish;
    float distToSupper = noLimit;
    bool paralyzed = false;
    cw::ObjectRef jaws;
    float jawAngle = 0.0f;
    cw::SoundSource* myAudio = nullptr;  // the piranha's own source; lives as long as the piranha
    cw::ClipRef chompSound;

    void onCreate() override;
    void onFixedStep() override;
    void onFrame() override;
    void onContact(cw::GameObject& other) override;

    void chooseFish();
    void revivePiranha();

private:
    cw::Body* body_ = nullptr;  // the piranha's own body, found at creation; lives as long as the piranha
};
