#pragma once
// `fishType1`: a creature that roams the tank on its own (the ordinary fish and the bought swimmers).
// It keeps a heading point in the swimming volume, pushes along its nose every fixed step, turns
// toward the point at a limited rate, and picks a new point on its timer, on touching the glass
// (tag "tank") and, once it has arrived, by a one-in-49 draw per step. The push and the turn touch
// the fish alone, so they are its own step (crowds of fish swim side by side); the draw is its
// onFixedStep, in the scene's order.
//
// At creation it draws one of four swim classes (rotSpeed rad/s, maxSpeed units/s, turnInt s):
//   0: 1, 3, 5   1: 5, 8, 1   2: 0.5, 1, 8   3: 4, 10, 10
// Copies named "puffer(Clone)" and "stingray(Clone)" always take class 2; "seahorse(Clone)",
// "jellyfish(Clone)" and "sub(Clone)" take class 2's values. The draw happens in every case, so the
// random sequence is the same whatever the creature.
//
// A puffer ("puffer(Clone)", or `puffer` set in content) swells by 0.4 per step when bumped by
// anything but the glass or a fish, turns to shrinking by 0.01 per step once above 3, and calms
// below 1; its local scale follows pufferSize.
//
// Operations by name: "fishType" (picks the class and restarts the timer), "newHeading".
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace cw {
class Body;
}

class fishType1 : public cw::BehaviourOf<fishType1> {
public:
    static constexpr const char* kind = "fishType1";
    static void describe(cw::BehaviourTypeBuilder<fishType1>& b);

    struct SwimClass {
        float rotSpeed;
        float maxSpeed;
        float turnInt;
    };
    static constexpr SwimClass swimClasses[4] = {{1.0f, 3.0f, 5.0f}, {5.0f, 8.0f, 1.0f},
                                                 {0.5f, 1.0f, 8.0f}, {4.0f, 10.0f, 10.0f}};
    static constexpr float pufferSwell = 0.4f;
    static constexpr float pufferShrink = -0.01f;
    static constexpr float arrivalDistance = 1.0f;

    float rotSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float turnInt = 0.0f;
    float turnFrac = 0.0f;
    cw::Vec3 targetDir{0.0f};
    cw::Vec3 headTo{0.0f};
    bool puffer = false;  // content may set it
    float pufferSize = 0.3f;
    float pufferInc = 0.0f;

    void onCreate() override;
    void onFixedStep() override;
    void onContact(cw::GameObject& other) override;

    void fishType();
    void newHeading();

private:
    // The own step: the puffer's swelling, then the swim step toward headTo.
    void swim();
    void swell();

    cw::Body* body_ = nullptr;  // the fish's own body, found at creation; lives as long as the fish
};
