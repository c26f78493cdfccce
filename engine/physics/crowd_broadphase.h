#pragma once
// Bullet's dynamic AABB tree broadphase, arranged for a world with thousands of crowd bodies.
// Internal to engine/physics.
//
// - Proxies whose collision group has `crowdGroup` set live in a tree of their own; everything else
//   (other bodies, scenery, triggers) lives in a second tree. Each step collides the other tree with
//   itself and with the crowd tree, never the crowd tree with itself: crowd bodies never meet each
//   other, so thousands of nearby fish cost the broadphase nothing among themselves.
// - A proxy keeps its tree for its whole life (Bullet's own broadphase moves resting proxies into a
//   second tree, which here is taken by the crowd).
// - A leaf is fattened by `leafMargin` (metres) on every side whenever its box leaves the leaf, so a
//   body that moves a little each step is re-inserted only every few steps. Pairs whose fattened
//   leaves overlap stay in the pair cache until the leaves part; every pair is checked for that each
//   step.
// - New pairs can only begin where a leaf was made or re-inserted, so each step looks for them only
//   around those leaves, not tree against tree.
// - Use `narrowPhaseWhereBoxesMeet` as the dispatcher's near callback: the pairs of fattened leaves
//   then go to the narrow phase only while their bodies' own boxes overlap.
// - For bodies kept outside Bullet's world while nothing is near them (crowd_drift.h) it tells how
//   near the nearest other leaf is, how far the other boxes have moved so far, and which other
//   proxies were made since it was last asked.
// - Each proxy's client object (when it has one) keeps its number of pairs in its user index 3; a
//   proxy without pairs is destroyed without a search through the pair cache.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace cw {

class CrowdBroadphase : public btDbvtBroadphase {
public:
    CrowdBroadphase(int crowdGroup, btScalar leafMargin);

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    // How many proxies each tree holds.
    int crowdCount() const { return m_sets[crowdSet].m_leaves; }
    int otherCount() const { return m_sets[otherSet].m_leaves; }

    // The smallest gap between the box (lo, hi) and the leaves outside the crowd that a proxy of
    // `group` and `mask` would pair with, looking no further than `reach`: `reach` when none is
    // nearer. A gap is the largest separation of the boxes along an axis (0 when they overlap), which
    // is never more than their distance.
    btScalar gapToOthers(const btVector3& lo, const btVector3& hi, int group, int mask, btScalar reach);
    // The sum over the steps so far of the largest move of any box outside the crowd (the largest
    // change of a corner along an axis); no gap to them shrank by more than that since.
    btScalar othersTravel() const { return othersTravel_ + stepTravel_; }
    // The boxes of the proxies outside the crowd made since the last call to forgetNewOthers().
    struct Box {
        btVector3 lo, hi;
    };
    const btAlignedObjectArray<Box>& newOthers() const { return newOthers_; }
    void forgetNewOthers() { newOthers_.resize(0); }

private:
    // The base class keeps proxies of its fixed set at stage STAGECOUNT; its own destroyProxy, ray and
    // box queries then find crowd proxies where they are.
    static constexpr int otherSet = DYNAMIC_SET;
    static constexpr int crowdSet = FIXED_SET;

    void removeStalePairs(btDispatcher* dispatcher);

    // Counts the pairs of each proxy in its client object's user index 3.
    struct PairCounter : btOverlappingPairCallback {
        btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
        void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) override;
        void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
    };

    int crowdGroup_;
    btScalar leafMargin_;
    btAlignedObjectArray<btDbvtProxy*> placed_;  // leaves made or re-inserted since the last step
    PairCounter pairCounter_;
    btScalar othersTravel_ = 0;  // the steps before this one
    btScalar stepTravel_ = 0;    // this step
    btAlignedObjectArray<Box> newOthers_;
};

// A pair whose bodies' boxes are apart has no contact: its narrow phase is skipped and any contact
// points it kept are dropped. Other pairs get Bullet's own narrow phase.
void narrowPhaseWhereBoxesMeet(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                               const btDispatcherInfo& info);

}  // namespace cw
