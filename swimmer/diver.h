#pragma once
// `diver`: the figure's scissor kick. Every frame each leg is set to a triangle wave of the game
// clock about its own sideways (x) axis, the two always opposite: left -maxRot and right +maxRot at
// game time 0, swapped after rotSpeed seconds, back after twice that. Driven by the game clock alone,
// so the legs hold their angle while the game is paused and go on from there.
#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

class diver : public cw::BehaviourOf<diver> {
public:
    static constexpr const char* kind = "diver";
    static void describe(cw::BehaviourTypeBuilder<diver>& b);

    // Finds the legs by the names "leftLeg" and "rightLeg", anywhere in the scene (the first found).
    void onCreate() override;
    void onFrame() override;

    cw::ObjectRef leftLeg;
    cw::ObjectRef rightLeg;
    float rotSpeed = 0.7f;  // seconds for one sweep from one end of the swing to the other
    float maxRot = 25.0f;   // degrees either side of straight
    float legAngle = 0.0f;  // the left leg's current angle, degrees
};
