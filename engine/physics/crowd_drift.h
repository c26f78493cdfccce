#pragma once
// Crowd bodies (Body::inCrowd) that nothing could touch are kept outside Bullet's world: they drift.
// Internal to engine/physics.
//
// Thousands of crowd bodies spend most steps far from everything they could meet (crowd bodies never
// meet each other). In Bullet's world each would still cost a box update, a broadphase leaf, an
// island, the solver's set-up and the integration every step. A drifting body costs the free-body
// arithmetic only, the same Bullet applies to a body that touches nothing: gravity, damping, the step's
// forces, and the integration of its placement (the rotation only while it spins). Its placement is
// its owner object's; its rigid body keeps the velocities and the collected forces.
//
// - Reach: a drifting body's box is the box around the sphere that holds its shape whatever its
//   rotation, widened by Bullet's contact threshold. The gaps measured (crowd_broadphase.h) are to the
//   leaves of everything outside the crowd, which hold those bodies' boxes.
// - A drifting body joins Bullet's world in the step where the box of its shape as it lies (with the
//   contact threshold, as Bullet boxes it) comes within `joinGap` of another box, after Bullet has
//   updated the boxes of that step and before it looks for pairs, so its first contact is found in the
//   same step as if it had been in the world all along. Between measurements the reach box's gap is
//   bounded from below by the gap measured, less how far the body moved since (along an axis) and
//   less how far the other boxes moved since; a box made since is measured at once. While the reach
//   box is within joinGap but the shape's box is not (a fish swimming along the glass), the body is
//   measured every step.
// - A crowd body in Bullet's world is measured every `checkEvery` steps; when the box of its shape is
//   `leaveGap` or more from every other box it touches nothing and leaves the world to drift.
// - A drifting body that spins slower than `restingSpin` stops spinning: damping alone would take
//   minutes to bring it to a stop, spinning it costs the full integration of its rotation each step,
//   and so slow a turn (a degree a second) is nothing beside what any game code does with it.
// - What drifts and what joins is decided in a fixed order, so the same steps give the same world.
// - The drifting bodies of top-level objects without children (a crowd's fish) are moved, and
//   measured, side by side over the engine's workers: each touches only its own body and object, and
//   what joins is then decided in the same order as one by one.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace cw {

class CrowdBroadphase;
class Workers;
struct Actor;

class CrowdDrift {
public:
    static constexpr btScalar joinGap = 0.05f;   // metres
    static constexpr btScalar leaveGap = 0.5f;   // metres
    static constexpr btScalar reach = 3.0f;      // how far a measurement looks, metres
    static constexpr int checkEvery = 8;         // steps
    static constexpr btScalar restingSpin = 0.0175f;  // radians per second

    CrowdDrift(btDiscreteDynamicsWorld& world, CrowdBroadphase& broadphase);

    // A crowd actor with its rigid body built and outside Bullet's world starts drifting; it is
    // measured at the next step.
    void startDrifting(Actor& actor);
    // A crowd actor that has just joined Bullet's world by its own rebuild: it is measured every few
    // steps from now on.
    void joined(Actor& actor);
    // The actor is no longer followed; a drifting one is simply dropped (it is in no world).
    void forget(Actor& actor);

    std::size_t driftingCount() const { return drifting_.size(); }

    // Before Bullet's step: gravity and damping, as Bullet's step begins for its own bodies.
    void beforeStep(btScalar seconds, Workers& workers);
    // Inside Bullet's step, once its boxes are updated: the drifting bodies that may be in reach of
    // something join its world.
    void joinWhereNear(Workers& workers);
    // After Bullet's step: the drifting bodies take the step's velocity change and move, and their
    // owners are placed; then crowd bodies in the world that are far from everything start drifting.
    void afterStep(const btContactSolverInfo& info, Workers& workers);

    // Whether the actor's object is top-level and has no children, so that moving it touches no
    // other object's placement and reading its placement reads no other's: such actors are moved
    // side by side.
    static bool standsAlone(const Actor& actor);

private:
    struct Drifter {
        Actor* actor;
        btVector3 measuredAt;  // centre of the reach box when the gap was measured
        btScalar limit;        // the gap then, less joinGap, plus the others' travel then
        // What of its velocities damping keeps over a step of `dampedFor` seconds.
        btScalar dampedFor = 0, linearKeep = 1, angularKeep = 1;
        bool alone = false;  // standsAlone(*actor) when the step's measuring began
        bool joins = false;  // measured this step: to join the world
    };

    struct ReachBox {
        btVector3 centre, lo, hi;
    };
    ReachBox reachBox(const Actor& actor) const;
    btScalar gapOf(const Actor& actor, const btVector3& lo, const btVector3& hi);
    // The gap from the box of the actor's shape as it lies now (its owner's placement).
    btScalar shapeGap(const Actor& actor);
    void drift(Actor& actor, btScalar gap, const ReachBox& box);
    // Measures the drifter if it may have come into reach since it was last measured, and tells
    // whether it is now to join the world.
    bool measure(Drifter& d, btScalar travel);
    void move(const Drifter& d, const btContactSolverInfo& info);
    void join(std::size_t drifter);
    void leave(std::size_t member);

    btDiscreteDynamicsWorld& world_;
    CrowdBroadphase& broadphase_;
    std::vector<Drifter> drifting_;
    std::vector<Actor*> inWorld_;  // crowd actors in Bullet's world
    std::uint64_t steps_ = 0;
};

}  // namespace cw
