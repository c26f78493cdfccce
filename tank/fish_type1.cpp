/*
 * Steers one tank creature: fishType sets its speeds and retarget interval, newHeading sets the
 * point to swim to, and swim acts on both. Contacts move nothing themselves; they change headTo or
 * pufferInc, which swim uses on its next run.
 */
#include "tank/fish_type1.h"

#include "engine/core/engine.h"
#include "engine/physics/body.h"
#include "game/menu.h"
#include "tank/swim_step.h"

void fishType1::describe(cw::BehaviourTypeBuilder<fishType1>& b) {
    b.ownStep<&fishType1::swim>()
        .operation("fishType", &fishType1::fishType)
        .operation("newHeading", &fishType1::newHeading)
        .field("puffer", &fishType1::puffer);
}

void fishType1::onCreate() {
    body_ = object().get<cw::Body>();
    // Only ever sets the flag, so one set by content stands; it must come before fishType, which
    // reads it.
    if (object().name() == "puffer(Clone)") puffer = true;
    fishType();
    newHeading();
}

void fishType1::fishType() {
    int swimClass = engine().random().rangeInt(0, 4);
    const std::string& name = object().name();
    if (puffer || name == "stingray(Clone)") swimClass = 2;
    const bool slowKind = name == "seahorse(Clone)" || name == "jellyfish(Clone)" || name == "sub(Clone)";
    const SwimClass& values = swimClasses[slowKind ? 2 : swimClass];
    rotSpeed = values.rotSpeed;
    maxSpeed = values.maxSpeed;
    turnInt = values.turnInt;
    cancelCall("newHeading");
    callRepeating("newHeading", turnInt, turnInt);
}

void fishType1::newHeading() {
    cw::Random& random = engine().random();
    const cw::Vec3 half = menu::tankSize * 0.5f;
    const float x = random.rangeFloat(-half.x, half.x);
    const float y = random.rangeFloat(3.0f, menu::tankSize.y);
    const float z = random.rangeFloat(-half.z, half.z);
    headTo = {x, y, z};
}

void fishType1::swell() {
    // At zero increment the scale is untouched, so the spawned size stands until the first bump.
    if (!puffer || pufferInc == 0.0f) return;
    pufferSize += pufferInc;
    // At 2.7 a growing step gives 3.1 and flips to shrinking, which then takes over two hundred
    // steps.
    if (pufferSize > 3.0f) {
        pufferInc = pufferShrink;
    } else if (pufferSize < 1.0f) {
        pufferInc = 0.0f;
    }
    object().setLocalScale(cw::Vec3(pufferSize));
}

void fishType1::swim() {
    swell();
    // An empty result leaves the last targetDir and turnFrac in place.
    if (const auto turn = tank::swimStep(object(), body_, maxSpeed, rotSpeed, headTo)) {
        targetDir = turn->targetDir;
        turnFrac = turn->turnFrac;
    }
}

void fishType1::onFixedStep() {
    const cw::Vec3 toHeading = headTo - object().position();
    // The distance test comes first, so a fish still on its way uses no random number.
    if (glm::dot(toHeading, toHeading) < arrivalDistance * arrivalDistance &&
        engine().random().rangeInt(1, 50) == 1)
        newHeading();
}

void fishType1::onContact(cw::GameObject& other) {
    if (other.tag() == "tank") newHeading();
    if (puffer && other.tag() != "tank" && other.tag() != "fish") pufferInc = pufferSwell;
}
