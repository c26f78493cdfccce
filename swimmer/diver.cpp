/*
 * Turns the game clock into one angle and gives it to both legs with opposite signs; a missing leg
 * is skipped.
 */
#include "swimmer/diver.h"

#include "engine/core/engine.h"

void diver::describe(cw::BehaviourTypeBuilder<diver>&) {}

void diver::onCreate() {
    leftLeg = scene().findByName("leftLeg");
    rightLeg = scene().findByName("rightLeg");
}

void diver::onFrame() {
    // At 0.35 s t is 0.5 and the legs are straight.
    const float t = cw::pingPong(float(engine().gameTime()) / rotSpeed, 1.0f);
    legAngle = cw::lerpAngle(-maxRot, maxRot, t);
    if (cw::GameObject* leg = leftLeg.get()) leg->setLocalEuler({legAngle, 0.0f, 0.0f});
    if (cw::GameObject* leg = rightLeg.get()) leg->setLocalEuler({-legAngle, 0.0f, 0.0f});
}
