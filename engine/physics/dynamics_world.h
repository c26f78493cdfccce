#pragma once
// Bullet's discrete dynamics world, made cheaper per moving body. Internal to engine/physics.
//
// - Without continuous collision (getDispatchInfo().m_useContinuous off) nothing sweeps, so the
//   predicted transforms Bullet computes for sweeps and swept boxes are skipped: before collision
//   detection bodies are only damped. The interpolation transform is then not predicted (it serves
//   motion states and sweeps, neither of which is used).
// - Bullet hands every moving body to its constraint solver, which sets up a solver body for each,
//   adds the step's forces, torques and gyroscopic impulse to its velocities and writes them back,
//   even for a body that touches nothing. Here a simulation island without contact manifolds gets
//   that velocity update directly, with the same arithmetic; islands that touch something go to the
//   solver in batches as before. A world with joints (typed constraints) takes Bullet's own path.
// - The gyroscopic impulse of a body that does not spin is zero, bit for bit, and is not computed.
// Either way the bodies move bit for bit as in Bullet's own world.
// - A hook runs in every step once the boxes of the bodies are updated, before pairs are looked for
//   (bodies outside the world join it there, see crowd_drift.h).
#include <btBulletDynamicsCommon.h>

#include <functional>

namespace cw {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration);

    void solveConstraints(btContactSolverInfo& solverInfo) override;

    // Off: every island goes through the solver, as in Bullet's own world (for comparisons).
    void setSolverSkipsFreeBodies(bool on) { skipFreeBodies_ = on; }
    void setBoxesUpdatedHook(std::function<void()> hook) { boxesUpdated_ = std::move(hook); }

    void performDiscreteCollisionDetection() override;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;

private:
    bool skipFreeBodies_ = true;
    std::function<void()> boxesUpdated_;
};

// The velocities the solver gives a body that has no contacts: the step's total force and torque
// applied as impulses, plus the gyroscopic impulse its flags ask for.
void applyFreeBodyVelocities(btRigidBody& body, const btContactSolverInfo& info);

}  // namespace cw
