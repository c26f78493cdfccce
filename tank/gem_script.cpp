/*
 * Runs a gem from its launch to its removal. Each fixed step checks for entry into the water,
 * limits the speed there and shrinks the gem once `srink` is set. That flag comes either from the
 * floor contact here or from outside, and both routes meet in scheduleRemoval, which acts only
 * once.
 */
#include "tank/gem_script.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/render_components.h"
#include "engine/physics/body.h"
#include "engine/physics/colliders.h"

void gemScript::describe(cw::BehaviourTypeBuilder<gemScript>& b) {
    b.operation("enableBubbles", &gemScript::enableBubbles).field("srink", &gemScript::srink);
}

void gemScript::onCreate() {
    cw::Random& random = engine().random();
    maxSpeed = random.rangeFloat(1.0f, 5.0f);
    cw::Body* body = object().get<cw::Body>();
    if (body) body->setVelocity({0.0f, -fallSpeed, 0.0f});
    // The three draws are made even without a body, so the random sequence does not depend on the
    // template.
    const float x = static_cast<float>(random.rangeInt(-80, 80));
    const float y = static_cast<float>(random.rangeInt(-80, 80));
    const float z = static_cast<float>(random.rangeInt(-80, 80));
    if (body) body->addTorqueInOwnAxes({x, y, z}, cw::Push::force);
    bubb = object().child("part");
    if (cw::GameObject* bubbles = bubb.get()) bubbles->setActive(false);
    callLater("enableBubbles", 2.0f);
    // Has to precede enterWater: a gem created under water gets its collider back there at once,
    // and since that happens only once, switching it off afterwards would leave it off.
    if (auto* collider = object().get<cw::SphereShape>()) collider->setEnabled(false);
    enterWater();
}

void gemScript::enterWater() {
    auto* collider = object().get<cw::SphereShape>();
    if (inWater_ || !collider) return;
    const cw::Vec3 scale = object().scale();
    // The largest axis scale gives the sphere's reach. With a reach of 1 the centre must sink
    // below 36 before the gem counts as under water.
    const float radius = collider->radius() * std::max({scale.x, scale.y, scale.z});
    if (object().position().y + radius >= slowHeight) return;
    inWater_ = true;
    // A gem caught before (the catch switches the collider off) stays uncatchable.
    if (!srink) collider->setEnabled(true);
}

void gemScript::enableBubbles() {
    if (cw::GameObject* bubbles = bubb.get()) bubbles->setActive(true);
}

void gemScript::onFixedStep() {
    enterWater();
    if (cw::Body* body = object().get<cw::Body>()) {
        // As maxSpeed is drawn from 1 upward, a velocity that passes this test is never zero and
        // can be normalized.
        if (object().position().y < slowHeight && body->speed() > maxSpeed)
            body->setVelocity(glm::normalize(body->velocity()) * maxSpeed);
    }
    if (srink) {
        // A gem found shrinking without having landed was caught: it goes the way a landed one does.
        scheduleRemoval();
        // The factor compounds: after ten steps about 48 percent of the size is left.
        object().setLocalScale(object().localScale() * shrinkPerStep);
    }
}

void gemScript::onContact(cw::GameObject& other) {
    if (other.name() != "floor") return;
    scheduleRemoval();
    srink = true;
    if (cw::GameObject* bubbles = bubb.get())
        if (auto* emitter = bubbles->get<cw::Emitter>()) emitter->emitting = false;
}

// The first schedule wins: a gem that bounces on the floor keeps its first removal time.
void gemScript::scheduleRemoval() {
    if (removalScheduled_) return;
    removalScheduled_ = true;
    scene().destroyAfter(object(), removalDelay);
}
