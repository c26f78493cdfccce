/*
 * Holds a body's settings, velocities and collected pushes, and passes changes to the simulation
 * through link_. Settings are stored and the actor is marked dirty, so that its next rebuild reads
 * them; velocities go straight to the rigid body if there is one. Forces, torques and target
 * rotations only gather here.
 */
#include "engine/physics/body.h"

#include "engine/core/game_object.h"
#include "engine/physics/actor.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace cw {

const FieldTable<Body>& Body::fields() {
    static const auto table = FieldTable<Body>{}
                                  .add("mass", &Body::mass_)
                                  .add("drag", &Body::drag_)
                                  .add("angularDrag", &Body::angularDrag_)
                                  .add("useGravity", &Body::useGravity_)
                                  .add("isKinematic", &Body::isKinematic_)
                                  .add("maxAngularVelocity", &Body::maxAngularVelocity_)
                                  .add("inCrowd", &Body::inCrowd_);
    return table;
}

Body::~Body() {
    // The actor holds a plain pointer to this body, so the world has to hear of its end.
    if (link_.world) link_.world->bodyGone(*this);
}

// Without a world or an actor nothing is lost: the fields keep the values until an actor is built
// from them.
void Body::settingsChanged() {
    if (link_.world && link_.actor) link_.world->markDirty(*link_.actor);
}

// The value is kept as given; Actor::configureBody raises it when too small. After setMass(0),
// mass() returns 0 but the simulation uses 1e-6.
void Body::setMass(float kilograms) {
    mass_ = kilograms;
    settingsChanged();
}

void Body::setDrag(float perSecond) {
    drag_ = perSecond;
    settingsChanged();
}

void Body::setAngularDrag(float perSecond) {
    angularDrag_ = perSecond;
    settingsChanged();
}

void Body::setUseGravity(bool on) {
    useGravity_ = on;
    settingsChanged();
}

void Body::setIsKinematic(bool on) {
    isKinematic_ = on;
    settingsChanged();
}

void Body::setInCrowd(bool on) {
    inCrowd_ = on;
    settingsChanged();
}

// Needs no rebuild, since Actor::configureBody does not read this limit.
void Body::setMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = radiansPerSecond; }

Vec3 Body::velocity() const {
    if (link_.actor && link_.actor->rigid) return toGlm(link_.actor->rigid->getLinearVelocity());
    return velocity_;
}

void Body::setVelocity(Vec3 metresPerSecond) {
    // Stored as well, because a rigid body made later starts with this value.
    velocity_ = metresPerSecond;
    if (link_.actor && link_.actor->rigid) link_.actor->rigid->setLinearVelocity(toBt(metresPerSecond));
}

float Body::speed() const { return glm::length(velocity()); }

Vec3 Body::angularVelocity() const {
    if (link_.actor && link_.actor->rigid) return toGlm(link_.actor->rigid->getAngularVelocity());
    return angularVelocity_;
}

void Body::setAngularVelocity(Vec3 radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    if (link_.actor && link_.actor->rigid) link_.actor->rigid->setAngularVelocity(toBt(radiansPerSecond));
}

void Body::addForce(Vec3 force, Push mode) {
    (mode == Push::force ? force_ : velocityChange_) += force;
}

void Body::addForceInOwnAxes(Vec3 force, Push mode) { addForce(object().rotation() * force, mode); }

void Body::addTorque(Vec3 torque, Push mode) {
    (mode == Push::force ? torque_ : angularVelocityChange_) += torque;
}

void Body::addTorqueInOwnAxes(Vec3 torque, Push mode) { addTorque(object().rotation() * torque, mode); }

// The last call before the step wins; turns do not add up as forces do. A zero quaternion becomes
// the identity.
void Body::turnTo(Quat rotation) {
    hasTargetRotation_ = true;
    targetRotation_ = glm::normalize(rotation);
}

}  // namespace cw
