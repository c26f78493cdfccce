/*
 * Turns the colliders and Body of one owner into Bullet shapes and objects, and moves these in and
 * out of the physics world. A rebuild leaves the world, drops the old shapes, lists the colliders
 * that take part, makes solid and trigger shapes from that list, sets up the objects and joins
 * again. shapesOutdated later checks the same list to tell whether a rebuild is due. Bullet keeps
 * plain pointers to what the actor owns, so the order of these steps matters.
 */
#include "engine/physics/actor.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/body.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/colliders.h"

namespace cw {
namespace {

// Bullet damps by v *= (1 - d)^dt; a game engine's drag damps by v *= 1 / (1 + drag * dt) per step.
float bulletDamping(float drag, float stepSeconds) {
    // With drag 2 and a step of 0.02 s, a step keeps 1 / 1.04 = 0.9615 of the velocity. Over 50
    // steps that is 0.141, so Bullet gets 0.859.
    if (drag <= 0.0f || stepSeconds <= 0.0f) return 0.0f;
    const double perStep = 1.0 / (1.0 + double(drag) * stepSeconds);
    return std::clamp(float(1.0 - std::pow(perStep, 1.0 / stepSeconds)), 0.0f, 1.0f);
}

bool takesPart(const Collider& c) {
    return c.enabled() && !c.object().destroyed() && c.object().activeInTree();
}

// Float noise from recomputing a child's placement must not count as a move.
constexpr float placementTolerance = 1e-4f;

bool sameScale(Vec3 a, Vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3{placementTolerance})); }

// q and -q are the same rotation, so the sign of the dot product is dropped.
bool samePlacement(const ShapePlacement& a, const ShapePlacement& b) {
    return glm::all(glm::lessThan(glm::abs(a.position - b.position), Vec3{placementTolerance})) &&
           sameScale(a.scale, b.scale) && std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - 1e-7f;
}

constexpr int solidFlags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;

}  // namespace

Actor::Actor(GameObject& ownerObject, Body* ownBody, std::uint32_t id)
    : owner(&ownerObject), body(ownBody), serial(id) {}

// Does not leave the world, so leaveWorld has to run first. Members die in reverse order of
// declaration: the Bullet objects before the shapes they point to.
Actor::~Actor() = default;

// The offset is in the owner's axes but in world lengths. For an owner at (10, 0, 0) turned 90
// degrees about y, a child at (10, 0, -2) gets (2, 0, 0).
ShapePlacement Actor::placementOf(const Collider& collider) const {
    const GameObject& o = collider.object();
    ShapePlacement p;
    p.scale = o.scale();
    if (&o == owner) return p;
    const Quat toOwner = glm::conjugate(owner->rotation());
    p.position = toOwner * (o.position() - owner->position());
    p.rotation = glm::normalize(toOwner * o.rotation());
    return p;
}

bool Actor::shapesOutdated() {
    for (BuiltCollider& b : built) {
        const std::uint64_t revision = b.collider->object().placementRevision();
        if (revision == b.revision) continue;
        // Stored even when the answer is true, so one move is reported once and the caller must
        // rebuild on it. The placement stays as built, so small moves add up until they pass the
        // tolerance.
        b.revision = revision;
        // A collider on the owner itself moves with it; only its scale tells.
        const bool outdated = &b.collider->object() == owner
                                  ? !sameScale(owner->scale(), b.placement.scale)
                                  : !samePlacement(placementOf(*b.collider), b.placement);
        if (outdated) return true;
    }
    return false;
}

// The compounds only point to the parts in shapes, so they go first.
void Actor::clearShapes() {
    solidCompound.reset();
    triggerCompound.reset();
    shapes.clear();
}

// Returns nullptr when no collider of the wanted sort took part. The compound is made only at the
// second collider, so the first one's shape and offset are held back until then.
btCollisionShape* Actor::makeParts(bool triggers, std::unique_ptr<btCompoundShape>& compound) {
    btCollisionShape* single = nullptr;
    btTransform singleOffset;
    int count = 0;
    for (const BuiltCollider& b : built) {
        if (b.collider->isTrigger() != triggers) continue;
        shapes.push_back(b.collider->makeShape(b.placement.scale));
        btCollisionShape* shape = shapes.back().get();
        // Scale, then turn, then shift: a centre of (1, 0, 0) at scale 2, with an unturned
        // placement at (0, 1, 0), lands at (2, 1, 0).
        const Vec3 centre = b.placement.position + b.placement.rotation * (b.collider->center() * b.placement.scale);
        const btTransform offset = toBt(centre, b.placement.rotation);
        if (++count == 1) {
            single = shape;
            singleOffset = offset;
            continue;
        }
        if (!compound) {
            compound = std::make_unique<btCompoundShape>(false);
            compound->addChildShape(singleOffset, single);
        }
        compound->addChildShape(offset, shape);
    }
    if (count == 0) return nullptr;
    if (compound) return compound.get();
    // One collider at the owner's origin needs no compound around it.
    if (singleOffset.getOrigin().fuzzyZero() && singleOffset.getRotation().getAngle() < 1e-6f) return single;
    compound = std::make_unique<btCompoundShape>(false);
    compound->addChildShape(singleOffset, single);
    return compound.get();
}

void Actor::configureBody(const Context& context, btCollisionShape* solid, btCollisionShape* triggerShape) {
    const Body& b = *body;
    btVector3 inertia(0, 0, 0);
    btScalar mass = 0;
    if (!b.isKinematic()) {
        // Bullet takes zero mass for immovable, so a dynamic body keeps at least this much.
        mass = std::max(b.mass(), 1e-6f);
        if (btCollisionShape* shape = solid ? solid : triggerShape)
            shape->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.4f * mass);  // a unit sphere
    }
    btCollisionShape* shape = solid ? solid : &context.emptyShape;
    if (!rigid) {
        rigid = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        rigid->setLinearVelocity(toBt(b.velocity_));
        rigid->setAngularVelocity(toBt(b.angularVelocity_));
        rigid->setUserPointer(this);
        rigid->setUserIndex(0);
    }
    rigid->setCollisionShape(shape);
    // Bullet marks a body of zero mass as static here, so the flags have to be set afterwards. The
    // inertia tensor and the gravity force also depend on this call and follow it.
    rigid->setMassProps(mass, inertia);
    // Kinematic bodies carry zero mass but must not count as static, or Bullet stops moving them.
    rigid->setCollisionFlags((rigid->getCollisionFlags() & ~solidFlags) |
                             (b.isKinematic() ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
    rigid->updateInertiaTensor();
    rigid->setDamping(bulletDamping(b.drag(), context.stepSeconds),
                      bulletDamping(b.angularDrag(), context.stepSeconds));
    // Without this flag addRigidBody would give the body the world's gravity, whatever useGravity
    // says.
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(b.useGravity() && !b.isKinematic() ? context.gravity : btVector3(0, 0, 0));
    rigid->forceActivationState(DISABLE_DEACTIVATION);  // game code pushes bodies every step
}

void Actor::rebuild(const Context& context) {
    leaveWorld(context.world);
    canDrift = false;
    // The objects outlive their old shapes, so they point to the empty shape before those are
    // freed.
    if (rigid) rigid->setCollisionShape(&context.emptyShape);
    if (solidStatic) solidStatic->setCollisionShape(&context.emptyShape);
    if (trigger) trigger->setCollisionShape(&context.emptyShape);
    clearShapes();
    built.clear();
    for (Collider* c : colliders)
        if (takesPart(*c)) built.push_back({c, placementOf(*c), c->object().placementRevision()});

    btCollisionShape* solid = makeParts(false, solidCompound);
    btCollisionShape* triggerShape = makeParts(true, triggerCompound);

    if (body) {
        configureBody(context, solid, triggerShape);
    } else if (solid) {
        if (!solidStatic) solidStatic = std::make_unique<btCollisionObject>();
        solidStatic->setCollisionShape(solid);
        solidStatic->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        solidStatic->setUserPointer(this);
        solidStatic->setUserIndex(0);
    } else {
        solidStatic.reset();
    }

    if (triggerShape) {
        if (!trigger) trigger = std::make_unique<btCollisionObject>();
        trigger->setCollisionShape(triggerShape);
        trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                   (body ? btCollisionObject::CF_KINEMATIC_OBJECT
                                         : btCollisionObject::CF_STATIC_OBJECT));
        trigger->setUserPointer(this);
        trigger->setUserIndex(1);
        if (rigid) {
            trigger->forceActivationState(DISABLE_DEACTIVATION);
            rigid->setIgnoreCollisionCheck(trigger.get(), true);  // a body never meets its own trigger
        }
    } else if (trigger) {
        if (rigid) rigid->setIgnoreCollisionCheck(trigger.get(), false);
        trigger.reset();
    }

    dirty = false;
    seenRevision = owner->placementRevision();
    // Placed before joining, because Bullet computes an object's bounds from its transform when it
    // is added.
    teleportToOwner();
    if (owner->destroyed() || !owner->activeInTree()) return;

    using namespace group;
    const bool kinematic = body && body->isKinematic();
    if (rigid) {
        const bool crowd = !kinematic && body->inCrowd();
        const int dynamicMask = anyDynamic | kinematicBody | staticSolid | staticTrigger | bodyTrigger;
        // Bullet pairs two objects only if each one's mask holds the other's group, so a change
        // here needs its counterpart in the other masks. A dynamic body's mask is 4032; without
        // crowdBody (2048) a crowd body's is 1984. With mask 0 a body still moves but meets
        // nothing.
        solidMask = !solid     ? 0
                    : kinematic ? anyDynamic | staticTrigger | bodyTrigger
                    : crowd     ? dynamicMask & ~crowdBody
                                : dynamicMask;
        solidGroup = kinematic ? kinematicBody : crowd ? crowdBody : dynamicBody;
        // canDrift keeps the rigid body out of Bullet's world, though its group and mask are set.
        canDrift = crowd && solid && !trigger;
        if (canDrift) {
            solid->getBoundingSphere(reachCentre, reachRadius);
        } else {
            context.world.addRigidBody(rigid.get(), solidGroup, solidMask);
            rigid->forceActivationState(DISABLE_DEACTIVATION);
        }
    }
    if (solidStatic) context.world.addCollisionObject(solidStatic.get(), staticSolid, anyDynamic | bodyTrigger);
    if (trigger) {
        if (body)
            context.world.addCollisionObject(trigger.get(), bodyTrigger,
                                             anyDynamic | kinematicBody | staticSolid | staticTrigger | bodyTrigger);
        else
            context.world.addCollisionObject(trigger.get(), staticTrigger, anyDynamic | kinematicBody | bodyTrigger);
    }
    // True only if something was added above; leaveWorld relies on it to remove just what is
    // there.
    inWorld = (rigid && !canDrift) || solidStatic || trigger;
}

void Actor::leaveWorld(btDiscreteDynamicsWorld& world) {
    if (!inWorld) return;
    if (rigid) world.removeRigidBody(rigid.get());
    if (solidStatic) world.removeCollisionObject(solidStatic.get());
    if (trigger) world.removeCollisionObject(trigger.get());
    inWorld = false;
}

void Actor::teleportToOwner() {
    if (drifting) return;  // a drifting body is where its owner is
    const btTransform placement = toBt(owner->position(), owner->rotation());
    if (rigid) rigid->setCenterOfMassTransform(placement);  // velocities are kept
    if (solidStatic) solidStatic->setWorldTransform(placement);
    if (trigger) trigger->setWorldTransform(placement);
}

// Does nothing for scenery or without triggers. The trigger part is a plain collision object,
// which Bullet's step does not move.
void Actor::syncTriggerPart() {
    if (trigger && rigid) trigger->setWorldTransform(rigid->getWorldTransform());
}

}  // namespace cw
