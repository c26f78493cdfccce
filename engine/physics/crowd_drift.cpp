#include "engine/physics/crowd_drift.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btTransformUtil.h>

#include "engine/core/workers.h"
#include "engine/physics/actor.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/crowd_broadphase.h"
#include "engine/physics/dynamics_world.h"

namespace cw {
namespace {

btScalar largestComponent(const btVector3& v) { return btMax(v.x(), btMax(v.y(), v.z())); }

// The largest separation along an axis of two boxes, 0 when they overlap.
btScalar separation(const btVector3& lo, const btVector3& hi, const CrowdBroadphase::Box& other) {
    const btVector3 below = other.lo - hi, above = lo - other.hi;
    return btMax(btScalar(0), btMax(largestComponent(below), largestComponent(above)));
}

}  // namespace

CrowdDrift::CrowdDrift(btDiscreteDynamicsWorld& world, CrowdBroadphase& broadphase)
    : world_(world), broadphase_(broadphase) {}

CrowdDrift::ReachBox CrowdDrift::reachBox(const Actor& actor) const {
    // The owner's placement: a drifting body's own, and a body's in the world after each step.
    const GameObject& owner = *actor.owner;
    const btVector3 centre = actor.reachCentre.isZero()
                                 ? toBt(owner.position())
                                 : toBt(owner.position()) + toBt(owner.rotation() * toGlm(actor.reachCentre));
    const btScalar r = actor.reachRadius + gContactBreakingThreshold;
    const btVector3 half(r, r, r);
    return {centre, centre - half, centre + half};
}

btScalar CrowdDrift::gapOf(const Actor& actor, const btVector3& lo, const btVector3& hi) {
    return broadphase_.gapToOthers(lo, hi, actor.solidGroup, actor.solidMask, reach);
}

btScalar CrowdDrift::shapeGap(const Actor& actor) {
    btVector3 lo, hi;
    actor.rigid->getCollisionShape()->getAabb(toBt(actor.owner->position(), actor.owner->rotation()), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    return gapOf(actor, lo - threshold, hi + threshold);
}

void CrowdDrift::startDrifting(Actor& actor) {
    actor.drifting = true;
    actor.crowdSlot = drifting_.size();
    // A limit below any travel: measured at the next step.
    drifting_.push_back({&actor, btVector3(0, 0, 0), btScalar(-1)});
}

void CrowdDrift::drift(Actor& actor, btScalar gap, const ReachBox& box) {
    actor.drifting = true;
    actor.crowdSlot = drifting_.size();
    drifting_.push_back({&actor, box.centre, gap - joinGap + broadphase_.othersTravel()});
}

void CrowdDrift::joined(Actor& actor) {
    actor.crowdSlot = inWorld_.size();
    inWorld_.push_back(&actor);
}

namespace {

Actor& actorOf(Actor* entry) { return *entry; }
template <class Entry>
Actor& actorOf(Entry& entry) {
    return *entry.actor;
}

// Removes the entry in `actor`'s slot; the last entry takes that slot.
template <class Entry>
void removeSlot(std::vector<Entry>& list, const Actor& actor) {
    const std::size_t slot = actor.crowdSlot;
    list[slot] = list.back();
    actorOf(list[slot]).crowdSlot = slot;
    list.pop_back();
}

}  // namespace

void CrowdDrift::forget(Actor& actor) {
    if (actor.crowdSlot == Actor::noCrowdSlot) return;
    if (actor.drifting)
        removeSlot(drifting_, actor);
    else
        removeSlot(inWorld_, actor);
    actor.drifting = false;
    actor.crowdSlot = Actor::noCrowdSlot;
}

bool CrowdDrift::standsAlone(const Actor& actor) {
    return !actor.owner->parent() && actor.owner->children().empty();
}

void CrowdDrift::beforeStep(btScalar seconds, Workers& workers) {
    // Each drifter's own body only, whatever its object: side by side for all of them.
    workers.forEach(drifting_.size(), [this, seconds](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            Drifter& d = drifting_[i];
            btRigidBody& body = *d.actor->rigid;
            if (!body.getGravity().isZero()) body.applyGravity();
            // Bullet's damping (btRigidBody::applyDamping) with its powers worked out once.
            if (d.dampedFor != seconds) {
                d.dampedFor = seconds;
                d.linearKeep = btPow(btScalar(1) - body.getLinearDamping(), seconds);
                d.angularKeep = btPow(btScalar(1) - body.getAngularDamping(), seconds);
            }
            body.setLinearVelocity(body.getLinearVelocity() * d.linearKeep);
            const btVector3 spin = body.getAngularVelocity() * d.angularKeep;
            body.setAngularVelocity(spin.length2() < restingSpin * restingSpin ? btVector3(0, 0, 0) : spin);
        }
    });
}

bool CrowdDrift::measure(Drifter& d, btScalar travel) {
    const auto& made = broadphase_.newOthers();
    const ReachBox box = reachBox(*d.actor);
    const btScalar spent = largestComponent((box.centre - d.measuredAt).absolute()) + travel;
    // A box made since the last step was not there when the gap was measured.
    for (int k = 0; k < made.size(); ++k) d.limit = btMin(d.limit, spent + separation(box.lo, box.hi, made[k]) - joinGap);
    if (spent < d.limit) return false;
    const btScalar gap = gapOf(*d.actor, box.lo, box.hi);
    d.measuredAt = box.centre;
    if (gap > joinGap) {
        d.limit = gap - joinGap + travel;
        return false;
    }
    if (shapeGap(*d.actor) > joinGap) {
        d.limit = travel;  // near, but its shape as it lies now touches nothing: measured again next step
        return false;
    }
    return true;
}

void CrowdDrift::joinWhereNear(Workers& workers) {
    // A measurement reads the drifter and the boxes outside the crowd, which no join changes (a
    // joining body's leaf goes to the crowd's tree): so each drifter's answer is the same whenever
    // it is asked, and those standing alone are asked side by side first.
    const btScalar travel = broadphase_.othersTravel();
    workers.forEach(drifting_.size(), [this, travel](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            Drifter& d = drifting_[i];
            d.alone = standsAlone(*d.actor);
            if (d.alone) d.joins = measure(d, travel);
        }
    });
    for (std::size_t i = 0; i < drifting_.size();) {
        Drifter& d = drifting_[i];
        if (d.alone ? d.joins : measure(d, travel))
            join(i);  // the last drifter takes slot i
        else
            ++i;
    }
    broadphase_.forgetNewOthers();
}

void CrowdDrift::join(std::size_t drifter) {
    Actor& actor = *drifting_[drifter].actor;
    forget(actor);
    btRigidBody& body = *actor.rigid;
    // A drifting body's placement is its owner's; its interpolation placement and world inertia follow.
    body.setCenterOfMassTransform(toBt(actor.owner->position(), actor.owner->rotation()));
    world_.addRigidBody(&body, actor.solidGroup, actor.solidMask);
    body.forceActivationState(DISABLE_DEACTIVATION);
    world_.updateSingleAabb(&body);  // with the contact threshold, as Bullet's own box update
    actor.inWorld = true;
    joined(actor);
}

void CrowdDrift::leave(std::size_t member) {
    Actor& actor = *inWorld_[member];
    forget(actor);
    world_.removeRigidBody(actor.rigid.get());
    actor.inWorld = false;
}

void CrowdDrift::move(const Drifter& d, const btContactSolverInfo& info) {
    const btScalar seconds = info.m_timeStep;
    Actor& actor = *d.actor;
    btRigidBody& body = *actor.rigid;
    GameObject& owner = *actor.owner;
    const bool spinning = !body.getAngularVelocity().isZero();
    if (spinning) {
        // What Bullet's integration does, from the owner's placement.
        const btTransform from = toBt(owner.position(), owner.rotation());
        body.setWorldTransform(from);  // the gyroscopic impulse reads its rotation
        applyFreeBodyVelocities(body, info);
        btTransform to;
        btTransformUtil::integrateTransform(from, body.getLinearVelocity(),
                                            body.getAngularVelocity() * body.getAngularFactor(), seconds, to);
        owner.setPlacementFromSimulation(toGlm(to.getOrigin()), toGlm(to.getRotation()));
    } else {
        // Without force or torque the velocity update adds zeros.
        if (!body.getTotalForce().isZero() || !body.getTotalTorque().isZero()) applyFreeBodyVelocities(body, info);
        owner.setPlacementFromSimulation(toGlm(toBt(owner.position()) + body.getLinearVelocity() * seconds));
    }
    body.clearForces();
    actor.seenRevision = owner.placementRevision();
}

void CrowdDrift::afterStep(const btContactSolverInfo& info, Workers& workers) {
    // Those standing alone side by side, then the others (whose objects none of the first touch).
    workers.forEach(drifting_.size(), [this, &info](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            if (standsAlone(*drifting_[i].actor)) move(drifting_[i], info);
    });
    for (const Drifter& d : drifting_)
        if (!standsAlone(*d.actor)) move(d, info);

    ++steps_;
    for (std::size_t i = 0; i < inWorld_.size();) {
        Actor& actor = *inWorld_[i];
        if ((actor.serial + steps_) % checkEvery != 0) {
            ++i;
            continue;
        }
        if (shapeGap(actor) < leaveGap) {
            ++i;
            continue;
        }
        leave(i);  // the last member takes slot i
        const ReachBox box = reachBox(actor);
        drift(actor, gapOf(actor, box.lo, box.hi), box);
    }
}

}  // namespace cw
