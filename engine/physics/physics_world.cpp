#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/physics/actor.h"
#include "engine/physics/body.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/colliders.h"
#include "engine/physics/crowd_broadphase.h"
#include "engine/physics/crowd_drift.h"
#include "engine/physics/dynamics_world.h"

namespace cw {
namespace {

template <class F>
void forTree(GameObject& root, F&& visit) {
    visit(root);
    for (const auto& c : root.children()) forTree(*c, visit);
}

template <class F>
void forColliders(GameObject& o, F&& visit) {
    for (const auto& c : o.components())
        if (auto* collider = dynamic_cast<Collider*>(c.get())) visit(*collider);
}

Body* nearestBody(GameObject& o) {
    for (GameObject* p = &o; p; p = p->parent())
        if (Body* b = p->get<Body>()) return b;
    return nullptr;
}

void capSpin(btRigidBody& rigid, float maxRadiansPerSecond) {
    const btScalar spin = rigid.getAngularVelocity().length();
    const btScalar cap = std::max(maxRadiansPerSecond, 0.0f);
    if (spin > cap) rigid.setAngularVelocity(spin > 0 ? rigid.getAngularVelocity() * (cap / spin) : btVector3(0, 0, 0));
}

// Bullet keeps contact points up to a couple of centimetres apart; only those at or below zero
// distance count as touching.
constexpr btScalar touchDistance = 0.0f;

// How far a broadphase leaf reaches past its body's box, metres: a fish swimming at 10 m/s crosses it
// in a few steps, so its leaf is re-inserted only that often.
constexpr btScalar leafMargin = 0.3f;

// Bullet keeps pools of contact manifolds and collision algorithms, 4096 of each by default (about
// 4.4 MB); a full tank uses fewer than a hundred. Past its pool Bullet allocates one at a time.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<CrowdBroadphase>(group::crowdBody, leafMargin)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get())),
      emptyShape_(std::make_unique<btEmptyShape>()),
      crowd_(std::make_unique<CrowdDrift>(*world_, *broadphase_)) {
    world_->setBoxesUpdatedHook([this] { crowd_->joinWhereNear(*workers_); });
    // Islands stay split (Bullet's default): unsplit, Bullet hands trigger contacts to the solver too,
    // and triggers would push.
    dispatcher_->setNearCallback(narrowPhaseWhereBoxesMeet);
    world_->setGravity(toBt(gravity));
    // Everything that moves is active (nothing sleeps); scenery moved by code is refreshed by hand.
    world_->setForceUpdateAllAabbs(false);
    // No body sweeps (no CCD motion threshold is set), so the swept boxes and predicted transforms
    // Bullet computes for continuous collision would be work for nothing.
    world_->getDispatchInfo().m_useContinuous = false;
    // Six solver iterations, as game engines use by default, instead of Bullet's ten: the tank has
    // loose bodies resting and bumping, no stacks or joints that need the extra accuracy.
    world_->getSolverInfo().m_numIterations = 6;
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& a : actors_) {
        leave(*a);
        for (Collider* c : a->colliders) {
            c->link_.world = nullptr;
            c->link_.actor = nullptr;
        }
        if (a->body) {
            if (a->rigid) {
                a->body->velocity_ = toGlm(a->rigid->getLinearVelocity());
                a->body->angularVelocity_ = toGlm(a->rigid->getAngularVelocity());
            }
            a->body->link_.world = nullptr;
            a->body->link_.actor = nullptr;
        }
    }
    actors_.clear();
}

void PhysicsWorld::objectAdded(GameObject& root) { track(root); }

void PhysicsWorld::objectActivated(GameObject& root) { track(root); }

void PhysicsWorld::objectLeaving(GameObject& root) {
    forTree(root, [this](GameObject& o) {
        auto goes = [&](Actor* a) {
            if (!a) return;
            if (a->owner == &o) leave(*a);
            markDirty(*a);  // rebuilt without what left, or kept out while its owner is away
        };
        if (Body* b = o.get<Body>()) goes(b->link_.actor);
        forColliders(o, [&](Collider& c) { goes(c.link_.actor); });
    });
}

void PhysicsWorld::track(GameObject& root) {
    forTree(root, [this](GameObject& o) {
        if (Body* b = o.get<Body>()) {
            if (!b->link_.actor) createActor(o, b);
            markDirty(*b->link_.actor);
        }
    });
    forTree(root, [this](GameObject& o) { forColliders(o, [this](Collider& c) { home(c); }); });
}

void PhysicsWorld::home(Collider& collider) {
    GameObject& o = collider.object();
    Actor* target = nullptr;
    if (Body* b = nearestBody(o)) {
        if (!b->link_.actor) createActor(b->object(), b);
        target = b->link_.actor;
    } else {
        forColliders(o, [&](Collider& other) {
            Actor* a = other.link_.actor;
            if (!target && a && !a->body && a->owner == &o) target = a;
        });
        if (!target) target = &createActor(o, nullptr);
    }
    if (collider.link_.actor != target) {
        unhome(collider);
        target->colliders.push_back(&collider);
        collider.link_.world = this;
        collider.link_.actor = target;
    }
    markDirty(*target);
}

void PhysicsWorld::unhome(Collider& collider) {
    Actor* old = collider.link_.actor;
    if (!old) return;
    collider.link_.actor = nullptr;
    std::erase(old->colliders, &collider);
    if (!old->body && old->colliders.empty())
        destroyActor(*old);
    else
        markDirty(*old);
}

Actor& PhysicsWorld::createActor(GameObject& owner, Body* body) {
    actors_.push_back(std::make_unique<Actor>(owner, body, nextSerial_++));
    Actor& a = *actors_.back();
    a.index = actors_.size() - 1;
    if (body) {
        body->link_.world = this;
        body->link_.actor = &a;
    }
    markDirty(a);
    return a;
}

void PhysicsWorld::destroyActor(Actor& actor) {
    leave(actor);
    for (Collider* c : actor.colliders) c->link_.actor = nullptr;
    if (actor.body) {
        if (actor.rigid) {
            actor.body->velocity_ = toGlm(actor.rigid->getLinearVelocity());
            actor.body->angularVelocity_ = toGlm(actor.rigid->getAngularVelocity());
        }
        actor.body->link_.actor = nullptr;
    }
    if (actor.dirty) std::erase(dirty_, &actor);
    const std::size_t index = actor.index;
    if (index + 1 != actors_.size()) {
        std::swap(actors_[index], actors_.back());
        actors_[index]->index = index;
    }
    actors_.pop_back();
}

void PhysicsWorld::rebuild(Actor& actor) {
    crowd_->forget(actor);
    actor.rebuild({*world_, *emptyShape_, toBt(gravity), stepSeconds_});
    if (actor.canDrift)
        crowd_->startDrifting(actor);
    else if (actor.inWorld && actor.body && actor.body->inCrowd() && !actor.body->isKinematic())
        crowd_->joined(actor);
}

void PhysicsWorld::leave(Actor& actor) {
    crowd_->forget(actor);
    actor.leaveWorld(*world_);
}

void PhysicsWorld::markDirty(Actor& actor) {
    if (actor.dirty) return;
    actor.dirty = true;
    dirty_.push_back(&actor);
}

void PhysicsWorld::bodyGone(Body& body) {
    // The colliders it gathered die with the same object tree, so they are not re-homed.
    if (body.link_.actor) destroyActor(*body.link_.actor);
    body.link_.world = nullptr;
}

void PhysicsWorld::colliderGone(Collider& collider) {
    unhome(collider);
    collider.link_.world = nullptr;
}

bool PhysicsWorld::isSimulated(const Body& body) const { return body.link_.actor && body.link_.actor->simulated(); }

std::size_t PhysicsWorld::simulatedBodyCount() const {
    return std::size_t(
        std::count_if(actors_.begin(), actors_.end(), [](const auto& a) { return a->body && a->simulated(); }));
}

std::size_t PhysicsWorld::driftingBodyCount() const { return crowd_->driftingCount(); }

void PhysicsWorld::fixedStep(Engine& engine, double seconds) {
    workers_ = &engine.workers();
    prepareStep(float(seconds));
    crowd_->beforeStep(btScalar(seconds), *workers_);
    world_->stepSimulation(btScalar(seconds), 0);
    finishStep();
    crowd_->afterStep(world_->getSolverInfo(), *workers_);
    collectTouches();
    dispatch(engine.scene());
}

void PhysicsWorld::prepareStep(float seconds) {
    stepSeconds_ = seconds;
    for (Actor* a : dirty_) rebuild(*a);
    dirty_.clear();
    // Crowd bodies standing alone that were not reshaped are put where code moved them and take
    // their collected pushes side by side: that touches their own body and object only. Rebuilds
    // reach Bullet's world, so they, and every other actor, follow one by one in the list's order.
    preparedAlone_.assign(actors_.size(), false);
    workers_->forEach(actors_.size(), [this, seconds](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            Actor& a = *actors_[i];
            if (!a.simulated() || !a.body || !a.body->inCrowd() || !a.rigid || !CrowdDrift::standsAlone(a) ||
                a.shapesOutdated())
                continue;
            if (const std::uint64_t revision = a.owner->placementRevision(); revision != a.seenRevision) {
                a.seenRevision = revision;
                a.teleportToOwner();  // a body's own placement in Bullet: no box, no tree
            }
            applyCollected(a, seconds);
            preparedAlone_[i] = true;
        }
    });
    for (std::size_t i = 0; i < actors_.size(); ++i) {
        Actor& a = *actors_[i];
        if (preparedAlone_[i] || !a.simulated()) continue;
        const std::uint64_t revision = a.owner->placementRevision();
        if (a.shapesOutdated()) {
            rebuild(a);  // also puts it where the owner is
        } else if (revision != a.seenRevision) {
            a.seenRevision = revision;
            a.teleportToOwner();
            if (!a.body) {
                if (a.solidStatic) world_->updateSingleAabb(a.solidStatic.get());
                if (a.trigger) world_->updateSingleAabb(a.trigger.get());
            }
        }
        if (a.body && a.rigid) applyCollected(a, seconds);
    }
}

void PhysicsWorld::applyCollected(Actor& actor, float seconds) {
    Body& b = *actor.body;
    btRigidBody& rigid = *actor.rigid;
    if (b.hasTargetRotation_ && actor.drifting) {
        actor.owner->setPlacementFromSimulation(actor.owner->position(), b.targetRotation_);
        actor.seenRevision = actor.owner->placementRevision();
        b.hasTargetRotation_ = false;
    } else if (b.hasTargetRotation_) {
        btTransform placement = rigid.getWorldTransform();
        placement.setRotation(toBt(b.targetRotation_));
        if (b.isKinematic())
            rigid.setWorldTransform(placement);  // Bullet sweeps from the last placement to this one
        else
            rigid.setCenterOfMassTransform(placement);
        b.hasTargetRotation_ = false;
    }
    if (!b.isKinematic()) {
        const btVector3 dv = toBt(b.velocityChange_) + toBt(b.force_) * (rigid.getInvMass() * seconds);
        rigid.setLinearVelocity(rigid.getLinearVelocity() + dv);
        // Without torque the angular velocity would only take zeros (and, not spinning, needs no cap).
        if (b.torque_ != Vec3{0.0f} || b.angularVelocityChange_ != Vec3{0.0f}) {
            // A drifting body's world inertia is not kept as it turns.
            if (actor.drifting) {
                rigid.setWorldTransform(toBt(actor.owner->position(), actor.owner->rotation()));
                rigid.updateInertiaTensor();
            }
            const btVector3 dw =
                toBt(b.angularVelocityChange_) + rigid.getInvInertiaTensorWorld() * toBt(b.torque_) * seconds;
            rigid.setAngularVelocity(rigid.getAngularVelocity() + dw);
        }
        if (!rigid.getAngularVelocity().isZero()) capSpin(rigid, b.maxAngularVelocity());
    }
    b.force_ = b.velocityChange_ = b.torque_ = b.angularVelocityChange_ = Vec3{0.0f};
    actor.syncTriggerPart();
}

void PhysicsWorld::finishStep() {
    for (const auto& owned : actors_) {
        Actor& a = *owned;
        if (!a.inWorld || !a.body || !a.rigid) continue;
        if (!a.body->isKinematic()) capSpin(*a.rigid, a.body->maxAngularVelocity());
        const btTransform& placement = a.rigid->getWorldTransform();
        a.owner->setPlacementFromSimulation(toGlm(placement.getOrigin()), toGlm(placement.getRotation()));
        a.seenRevision = a.owner->placementRevision();
    }
}

void PhysicsWorld::collectTouches() {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher_->getManifoldByIndexInternal(i);
        const int points = m.getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* partA = m.getBody0();
        const btCollisionObject* partB = m.getBody1();
        auto* a = static_cast<Actor*>(partA->getUserPointer());
        auto* b = static_cast<Actor*>(partB->getUserPointer());
        if (!a || !b || a == b) continue;
        bool touching = false;
        for (int p = 0; p < points && !touching; ++p) touching = m.getContactPoint(p).getDistance() <= touchDistance;
        if (!touching) continue;
        const bool trigger = partA->getUserIndex() == 1 || partB->getUserIndex() == 1;
        pairs_.add({ContactPairs::key(a->serial, b->serial, trigger), a->owner->id(), b->owner->id(), trigger});
    }
    pairs_.finishStep(fresh_);
}

namespace {

void deliver(GameObject& to, GameObject& other, bool trigger) {
    // By index: a handler may add components; it may also destroy or deactivate either object.
    for (std::size_t i = 0; i < to.components().size(); ++i) {
        if (to.destroyed() || other.destroyed() || !to.activeInTree() || !other.activeInTree()) return;
        auto* behaviour = dynamic_cast<Behaviour*>(to.components()[i].get());
        if (!behaviour || !behaviour->live()) continue;
        if (trigger)
            behaviour->onTrigger(other);
        else
            behaviour->onContact(other);
    }
}

}  // namespace

void PhysicsWorld::dispatch(Scene& scene) {
    for (const ContactPairs::Touch& t : fresh_) {
        GameObject* a = scene.get(t.first);
        GameObject* b = scene.get(t.second);
        if (!a || !b) continue;
        deliver(*a, *b, t.trigger);
        deliver(*b, *a, t.trigger);
    }
}

}  // namespace cw
