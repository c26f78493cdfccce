#pragma once
// `starfishScript`: the starfish, a bought good. It wanders over the front (+z) side of the tank by
// random shoves: at creation and then after a random 1 to 10 s each time, a plain force of
// (random whole number in [-maxForce, maxForce), the same again, 100) in world axes. Every object
// tagged "splat" that meets its trigger volume is destroyed at once; no coin, no sound.
//
// Operations by name: "shove".
#include "engine/core/behaviour.h"

class starfishScript : public cw::BehaviourOf<starfishScript> {
public:
    static constexpr const char* kind = "starfishScript";
    static void describe(cw::BehaviourTypeBuilder<starfishScript>& b);

    static constexpr float forwardShove = 100.0f;

    int maxForce = 500;

    void onCreate() override;
    void onTrigger(cw::GameObject& other) override;

    void shove();
};
