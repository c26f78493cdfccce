#pragma once
// `gemScript`: a gem of the gem game. Created above the tank, it falls at 10 units/s with a random
// spin; below the water's surface, at a height of 37, its speed is held to `maxSpeed` (a random 1 to
// 5). The surface holds the tank's creatures in, so the gem falls through it with its collider off;
// the collider comes on once the whole gem is under water. Its bubble emitter, the direct child "part",
// is hidden at creation and shown 2 s later.
//
// Touching the object named "floor" lands it: `srink` is set, the emitter stops emitting (released
// bubbles live on) and the gem is destroyed 1.5 s later. While `srink` is set the gem's local scale
// shrinks by 7 percent every fixed step.
//
// The swimmer's catch (the controller's contact rule) sets `srink` and switches the gem's collider
// off, so a caught gem can never land; it is destroyed 1.5 s after the first fixed step that finds
// `srink` set, like a landed gem, so caught gems do not pile up over the games.
//
// Content fields: "srink". Operations by name: "enableBubbles".
#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

class gemScript : public cw::BehaviourOf<gemScript> {
public:
    static constexpr const char* kind = "gemScript";
    static void describe(cw::BehaviourTypeBuilder<gemScript>& b);

    static constexpr float fallSpeed = 10.0f;
    static constexpr float slowHeight = 37.0f;  // the lower face of the scene's "waterSurface"
    static constexpr float shrinkPerStep = 0.93f;
    static constexpr double removalDelay = 1.5;

    float maxSpeed = 1.0f;
    bool srink = false;  // content may set it; the catch sets it
    cw::ObjectRef bubb;

    void onCreate() override;
    void onFixedStep() override;
    void onContact(cw::GameObject& other) override;

    void enableBubbles();

    // Whether the gem's destruction is already scheduled (landed, or found shrinking).
    bool removalScheduled() const { return removalScheduled_; }

private:
    void scheduleRemoval();
    // Switches the collider on once the gem is wholly below the water's surface.
    void enterWater();
    bool removalScheduled_ = false;
    bool inWater_ = false;
};
