/*
 * Keeps a starfish drifting through a chain of random pushes that renews itself, and removes
 * splats that touch it.
 */
#include "tank/starfish_script.h"

#include "engine/core/engine.h"
#include "engine/physics/body.h"

void starfishScript::describe(cw::BehaviourTypeBuilder<starfishScript>& b) {
    b.operation("shove", &starfishScript::shove);
}

void starfishScript::onCreate() { shove(); }

void starfishScript::shove() {
    cw::Random& random = engine().random();
    const float x = static_cast<float>(random.rangeInt(-maxForce, maxForce));
    const float y = static_cast<float>(random.rangeInt(-maxForce, maxForce));
    if (auto* body = object().get<cw::Body>()) body->addForce({x, y, forwardShove}, cw::Push::force);
    // This name has to match the one registered in describe. Calling shove from elsewhere starts a
    // second chain beside the running one.
    callLater("shove", random.rangeFloat(1.0f, 10.0f));
}

void starfishScript::onTrigger(cw::GameObject& other) {
    if (other.tag() == "splat") scene().destroyNow(other);
}
