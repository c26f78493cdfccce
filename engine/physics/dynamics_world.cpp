/*
 * Overrides stages of Bullet's step, which runs them in a fixed order: velocities are damped,
 * predictive contacts handled, boxes and pairs updated, then contacts solved. In the last stage
 * Bullet's island manager feeds islands to a local callback, which updates velocities directly or
 * queues the island for the solver. Positions follow only afterwards, when Bullet integrates the
 * transforms. Typed constraints or continuous collision send the stages they affect back to the
 * base class.
 */
#include "engine/physics/dynamics_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace cw {
namespace {

// Collects the islands that touch something into batches for the solver, as Bullet's own island
// callback does, and moves the islands that touch nothing without it.
class IslandSolver : public btSimulationIslandManager::IslandCallback {
public:
    IslandSolver(btConstraintSolver& solver, const btContactSolverInfo& info, btDispatcher* dispatcher,
                 btIDebugDraw* debugDrawer, bool skipFreeBodies)
        : solver_(solver),
          info_(info),
          dispatcher_(dispatcher),
          debugDrawer_(debugDrawer),
          skipFreeBodies_(skipFreeBodies) {}

    void processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                       int manifoldCount, int /*islandId*/) override {
        // Without manifolds there is nothing to solve, so the velocity update is enough. Zero
        // inverse mass marks static and kinematic bodies, which forces must not move.
        if (manifoldCount == 0 && skipFreeBodies_) {
            for (int i = 0; i < bodyCount; ++i)
                if (btRigidBody* body = btRigidBody::upcast(bodies[i]); body && body->getInvMass() != 0)
                    applyFreeBodyVelocities(*body, info_);
            return;
        }
        // A threshold of one or less turns batching off: the island is solved at once and the
        // arrays stay empty, so the closing flush does nothing.
        if (info_.m_minimumSolverBatchSize <= 1) {
            solver_.solveGroup(bodies, bodyCount, manifolds, manifoldCount, nullptr, 0, info_, debugDrawer_,
                               dispatcher_);
            return;
        }
        for (int i = 0; i < bodyCount; ++i) bodies_.push_back(bodies[i]);
        for (int i = 0; i < manifoldCount; ++i) manifolds_.push_back(manifolds[i]);
        // The test is strict: with a minimum of 128, islands of 100 and 28 manifolds wait
        // together, and one more manifold sends the batch. Whole islands are appended first, so
        // none is split.
        if (manifolds_.size() > info_.m_minimumSolverBatchSize) flush();
    }

    void flush() {
        if (bodies_.size() == 0 && manifolds_.size() == 0) return;
        // When free bodies are not skipped, a batch can hold bodies without manifolds, so an empty
        // array's first element must not be addressed.
        solver_.solveGroup(bodies_.size() ? &bodies_[0] : nullptr, bodies_.size(),
                           manifolds_.size() ? &manifolds_[0] : nullptr, manifolds_.size(), nullptr, 0, info_,
                           debugDrawer_, dispatcher_);
        bodies_.resize(0);
        manifolds_.resize(0);
    }

private:
    btConstraintSolver& solver_;
    const btContactSolverInfo& info_;
    btDispatcher* dispatcher_;
    btIDebugDraw* debugDrawer_;
    bool skipFreeBodies_;
    btAlignedObjectArray<btCollisionObject*> bodies_;
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
};

}  // namespace

void applyFreeBodyVelocities(btRigidBody& body, const btContactSolverInfo& info) {
    // The same expressions, in the same order, as the sequential impulse solver's body set-up
    // (initSolverBody, convertBodies) and write-back, so the result is bit for bit the same.
    const btScalar step = info.m_timeStep;
    // A force of 10, an inverse mass of 0.5 and a step of 0.02 change the velocity by 0.1.
    const btVector3 forceImpulse = body.getTotalForce() * body.getInvMass() * step;
    btVector3 torqueImpulse = body.getTotalTorque() * body.getInvInertiaTensorWorld() * step;
    const int flags = body.getFlags();
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT)
        torqueImpulse -= body.computeGyroscopicForceExplicit(info.m_maxGyroscopicForce) *
                         body.getInvInertiaTensorWorld() * step;
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)
        torqueImpulse += body.computeGyroscopicImpulseImplicit_World(step);
    if ((flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) && !body.getAngularVelocity().isZero())
        torqueImpulse += body.computeGyroscopicImpulseImplicit_Body(step);
    // Velocities are written last because the gyroscopic terms above read the spin from before
    // this update.
    body.setLinearVelocity(body.getLinearVelocity() + forceImpulse);
    body.setAngularVelocity(body.getAngularVelocity() + torqueImpulse);
}

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    if (getDispatchInfo().m_useContinuous) {
        btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
        return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isStaticOrKinematicObject()) body->applyDamping(timeStep);
    }
}

void DynamicsWorld::performDiscreteCollisionDetection() {
    // Bullet's own sequence, with the hook between the boxes and the pairs.
    updateAabbs();
    // Proxies the hook inserts are still seen by the pair search below. Calling an empty
    // std::function would throw, hence the test.
    if (boxesUpdated_) boxesUpdated_();
    computeOverlappingPairs();
    if (btDispatcher* dispatcher = getDispatcher())
        dispatcher->dispatchAllCollisionPairs(m_broadphasePairCache->getOverlappingPairCache(), getDispatchInfo(),
                                              dispatcher);
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    // Releasing while continuous collision is off clears manifolds left from a step in which it
    // was on.
    if (getDispatchInfo().m_useContinuous)
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    else
        releasePredictiveContacts();
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    if (m_constraints.size() > 0) {
        btDiscreteDynamicsWorld::solveConstraints(solverInfo);
        return;
    }
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    IslandSolver islands(*m_constraintSolver, solverInfo, getDispatcher(), getDebugDrawer(), skipFreeBodies_);
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &islands);
    // The last batch may sit below the threshold, and without this flush its contacts would go
    // unsolved. It must come before allSolved, which closes the solver's pass.
    islands.flush();
    m_constraintSolver->allSolved(solverInfo, getDebugDrawer());
}

}  // namespace cw
