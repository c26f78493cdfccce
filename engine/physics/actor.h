#pragma once
// What the physics world simulates for one owner: a body's object with its colliders, or a static
// scenery object with its own colliders. Internal to engine/physics.
//
// An actor has up to two Bullet collision objects: the solid part (the rigid body, or a static object
// for scenery) and the trigger part (its trigger colliders, following the body). Keeping triggers in a
// separate object lets one body carry both solid and trigger colliders.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"

namespace cw {

class Body;
class Collider;

// Collision groups: which parts may touch which (see PhysicsWorld for the rules).
namespace group {
constexpr int dynamicBody = 1 << 6;
constexpr int kinematicBody = 1 << 7;
constexpr int staticSolid = 1 << 8;
constexpr int staticTrigger = 1 << 9;
constexpr int bodyTrigger = 1 << 10;
constexpr int crowdBody = 1 << 11;  // a dynamic body in the crowd: meets what a dynamic body meets, but no crowd
constexpr int anyDynamic = dynamicBody | crowdBody;
}  // namespace group

// Where a collider sat relative to its owner when its shape was built.
struct ShapePlacement {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    bool operator==(const ShapePlacement&) const = default;
};

struct BuiltCollider {
    Collider* collider;
    ShapePlacement placement;
    std::uint64_t revision;  // the collider object's placement revision when checked last
};

struct Actor {
    // Bullet's part of the world an actor joins and leaves.
    struct Context {
        btDiscreteDynamicsWorld& world;
        btCollisionShape& emptyShape;
        btVector3 gravity;
        float stepSeconds;
    };

    Actor(GameObject& owner, Body* body, std::uint32_t serial);
    ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // Rebuilds shapes and Bullet objects from the components, and joins the world if the owner is
    // active. Velocities survive.
    void rebuild(const Context& context);
    void leaveWorld(btDiscreteDynamicsWorld& world);
    // Whether a collider moved or was rescaled relative to the owner since the last rebuild.
    bool shapesOutdated();
    // Puts the Bullet objects where the owner object is now (a drifting body is where its owner is).
    void teleportToOwner();
    // In Bullet's world or drifting.
    bool simulated() const { return inWorld || drifting; }
    // Moves the trigger part onto the rigid body.
    void syncTriggerPart();

    static constexpr std::size_t noCrowdSlot = ~std::size_t(0);

    GameObject* owner;
    Body* body;  // nullptr: static scenery
    std::uint32_t serial;  // never reused, so pair keys of a gone actor never match a new one
    std::size_t index = 0;  // in the world's list
    bool dirty = false;
    bool inWorld = false;  // in Bullet's world
    // A crowd body with a solid shape and no trigger part: after a rebuild it stays out of Bullet's
    // world and starts drifting (crowd_drift.h) instead of joining it.
    bool canDrift = false;
    bool drifting = false;  // moved by the crowd's drift, outside Bullet's world
    std::size_t crowdSlot = noCrowdSlot;  // in the drift's list of drifting or of joined crowd actors
    int solidGroup = 0, solidMask = 0;   // the rigid body's collision filter
    btVector3 reachCentre{0, 0, 0};      // the sphere that holds the solid shape, own axes
    btScalar reachRadius = 0;
    std::uint64_t seenRevision = 0;  // owner's placement revision after the last sync
    std::vector<Collider*> colliders;  // every collider homed here, enabled or not

    std::vector<BuiltCollider> built;  // the colliders that took part in the last rebuild
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> solidCompound;
    std::unique_ptr<btCompoundShape> triggerCompound;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCollisionObject> solidStatic;
    std::unique_ptr<btCollisionObject> trigger;

private:
    void clearShapes();
    btCollisionShape* makeParts(bool triggers, std::unique_ptr<btCompoundShape>& compound);
    void configureBody(const Context& context, btCollisionShape* solid, btCollisionShape* triggerShape);
    ShapePlacement placementOf(const Collider& collider) const;
};

}  // namespace cw
