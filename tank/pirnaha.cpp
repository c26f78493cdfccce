/*
 * Hunts, eats and can be paralysed. A repeating call to chooseFish picks the prey, onFixedStep
 * swims toward wherever that prey is now, and onContact does the eating and the paralysing.
 * Choosing and swimming share only targetFish, so a piranha keeps after one fish even when another
 * comes nearer.
 */
#include "tank/pirnaha.h"

#include <cmath>

#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/physics/body.h"
#include "tank/swim_step.h"

void pirnaha::describe(cw::BehaviourTypeBuilder<pirnaha>& b) {
    b.operation("chooseFish", &pirnaha::chooseFish)
        .operation("revivePiranha", &pirnaha::revivePiranha)
        .field("chompSound", &pirnaha::chompSound);
}

void pirnaha::onCreate() {
    rotSpeed = 10.0f;
    maxSpeed = 8.0f;
    // The random first delay spreads out the searches of piranhas created together; after it the
    // interval is one second.
    callRepeating("chooseFish", engine().random().rangeFloat(0.1f, 0.3f), 1.0f);
    myAudio = object().get<cw::SoundSource>();
    body_ = object().get<cw::Body>();
    // The clip is handed over here only, so a later change to chompSound does not reach the
    // source.
    if (myAudio) myAudio->setClip(chompSound);
    jaws = object().child("jaw");
}

void pirnaha::chooseFish() {
    if (const cw::GameObject* target = targetFish.get(); target && !target->destroyPending()) return;
    // The target is gone (eaten by another piranha, or being eaten in this frame): whatever was
    // near it then, the nearest fish now is the next meal.
    distToSupper = noLimit;
    const cw::Vec3 here = object().position();
    for (cw::GameObject* fish : scene().findAllByTag("fish")) {
        if (fish->destroyPending()) continue;
        const float d = glm::distance(here, fish->position());
        if (d < distToSupper) {
            targetFish = fish;
            distToSupper = d;
        }
    }
}

void pirnaha::onFixedStep() {
    if (paralyzed) return;
    std::optional<cw::Vec3> target;
    if (cw::GameObject* fish = targetFish.get()) target = fish->position();
    if (const auto turn = tank::swimStep(object(), body_, maxSpeed, rotSpeed, target)) {
        targetDir = turn->targetDir;
        turnFrac = turn->turnFrac;
    }
}

void pirnaha::onFrame() {
    // Wrapped to one period in double first, so the snap keeps its pace however long the game runs.
    const float phase = static_cast<float>(std::fmod(engine().gameTime() * 5.0, 2.0));
    // At 0.1 s the phase is 0.5 and the jaw stands at 105 degrees, opening; at 0.3 s the phase is
    // 1.5, which folds back to 0.5, the same angle while closing.
    const float t = cw::pingPong(phase, 1.0f);
    jawAngle = cw::lerpAngle(jawShut, jawOpen, t);
    if (cw::GameObject* jaw = jaws.get()) jaw->setLocalEuler({jawAngle, 0.0f, 0.0f});
}

void pirnaha::onContact(cw::GameObject& other) {
    // Paralysis is not checked here, so a fish that touches a paralysed piranha is still eaten.
    if (other.tag() == "fish") {
        scene().destroyAtEndOfFrame(other);
        distToSupper = noLimit;
        if (myAudio) myAudio->play();
    }
    if (other.tag() == "stingray") {
        paralyzed = true;
        // Drops the pending revival, which would otherwise end the new paralysis early: touched at
        // 0 s for 12 s and again at 10 s for 15 s, it wakes at 25 s, not 12.
        cancelCall("revivePiranha");
        callLater("revivePiranha", engine().random().rangeFloat(10.0f, 20.0f));
        if (body_) body_->setVelocity(cw::Vec3(0.0f));
    }
}

void pirnaha::revivePiranha() { paralyzed = false; }
