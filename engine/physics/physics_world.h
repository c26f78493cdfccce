#pragma once
// The physics of the engine's scene on Bullet: rigid bodies, colliders, triggers, contact events.
//
// Set-up: engine.addSystem(world). The world and the engine may be destroyed in either order, but a
// world destroyed first must be removed from a live engine (engine.removeSystem) before.
//
// Following the scene: bodies and colliders are picked up when their objects join the scene (loaded,
// created, copied) or get them as components, and join the simulation at the next step. Objects that
// become inactive in the tree or are destroyed leave it at once; active again, they rejoin with
// the velocities they had.
//
// Each fixed step, after every behaviour's onFixedStep:
// 1. objects placed by code since the last step are moved there (velocities kept), rescaled objects
//    get reshaped colliders, collected forces, torques and rotation moves are applied;
// 2. Bullet advances `seconds` with gravity (0, -9.81, 0);
// 3. the simulated placement is written back to each body's object;
// 4. every pair of owners that touches now and did not touch in the previous step gets one event on
//    both sides: onContact when both colliders are solid, onTrigger when either is a trigger. Events go
//    to every live behaviour of each owner (the body's object, or a static collider's own object),
//    after the step, in a fixed order. An owner destroyed or deactivated by an earlier handler gets no
//    further events, and neither does its partner for that pair.
//
// Crowd bodies that nothing could touch drift outside Bullet's world, moved by the same free-body
// arithmetic, and join it before their first contact (crowd_drift.h). The per-body work of crowd
// bodies whose objects stand alone (top-level, no children) goes side by side over the engine's
// workers (Engine::workers), with the same result as one by one.
//
// Which parts meet:
// - a dynamic body meets everything, except that two bodies both in the crowd (Body::inCrowd) never meet;
// - a kinematic body meets dynamic bodies and triggers, not static scenery or other kinematic bodies;
// - static scenery (colliders without a body) meets bodies only, never other scenery, solid or trigger;
// - a trigger on a body meets everything but its own body; two triggers meet when one has a body.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/contact_pairs.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btSequentialImpulseConstraintSolver;
class btCollisionShape;

namespace cw {

class Body;
class CrowdBroadphase;
class CrowdDrift;
class DynamicsWorld;
class Collider;
class Workers;
struct Actor;

class PhysicsWorld : public EngineSystem {
public:
    static constexpr Vec3 gravity{0.0f, -9.81f, 0.0f};

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixedStep(Engine& engine, double seconds) override;
    void objectAdded(GameObject& root) override;
    void objectActivated(GameObject& root) override;
    void objectLeaving(GameObject& root) override;

    // Whether the body takes part in the simulation now, and how many do.
    bool isSimulated(const Body& body) const;
    std::size_t simulatedBodyCount() const;
    // How many crowd bodies drift outside Bullet's world now.
    std::size_t driftingBodyCount() const;

private:
    friend class Body;
    friend class Collider;
    void markDirty(Actor& actor);
    void bodyGone(Body& body);
    void colliderGone(Collider& collider);

    void track(GameObject& root);
    void home(Collider& collider);
    void unhome(Collider& collider);
    Actor& createActor(GameObject& owner, Body* body);
    void destroyActor(Actor& actor);
    // Rebuilds the actor for the step of stepSeconds_ and lets a crowd body drift or follows it.
    void rebuild(Actor& actor);
    void leave(Actor& actor);

    void prepareStep(float seconds);
    void applyCollected(Actor& actor, float seconds);
    void finishStep();
    void collectTouches();
    void dispatch(Scene& scene);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<CrowdBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> world_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::unique_ptr<CrowdDrift> crowd_;

    std::vector<std::unique_ptr<Actor>> actors_;
    std::vector<Actor*> dirty_;
    // Per actor: prepared for this step by the side-by-side part (one byte each, so that workers
    // write apart), else left for the one-by-one part.
    std::vector<std::uint8_t> preparedAlone_;
    Workers* workers_ = nullptr;  // the engine's, during fixedStep
    std::uint32_t nextSerial_ = 1;
    float stepSeconds_ = float(fixedStepSeconds);
    ContactPairs pairs_;
    std::vector<ContactPairs::Touch> fresh_;
};

}  // namespace cw
