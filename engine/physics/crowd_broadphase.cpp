#include "engine/physics/crowd_broadphase.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace cw {
namespace {

// Bullet's stage lists are doubly linked through btDbvtProxy::links.
void unlink(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

void link(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

// Hands every leaf that overlaps `placed` to the pair cache as a pair with it; the cache filters them
// by group and mask and keeps each pair once.
struct PairCollector : btDbvt::ICollide {
    PairCollector(btDbvtBroadphase& broadphase, btDbvtProxy* placed) : broadphase(broadphase), placed(placed) {}
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        if (other == placed) return;
        broadphase.m_paircache->addOverlappingPair(placed, other);
        ++broadphase.m_newpairs;
    }
    btDbvtBroadphase& broadphase;
    btDbvtProxy* placed;
};

btCollisionObject* client(btBroadphaseProxy* proxy) { return static_cast<btCollisionObject*>(proxy->m_clientObject); }

// -1 for a proxy without a client object: not counted.
int pairCount(btBroadphaseProxy* proxy) { return client(proxy) ? client(proxy)->getUserIndex3() : -1; }

void countPairs(btBroadphaseProxy* proxy, int change) {
    if (btCollisionObject* object = client(proxy)) object->setUserIndex3(object->getUserIndex3() + change);
}

// Finds the smallest gap from one box to the leaves it meets whose proxies pass the filter.
struct GapFinder : btDbvt::ICollide {
    GapFinder(const btVector3& lo, const btVector3& hi, int group, int mask, btScalar reach)
        : lo(lo), hi(hi), group(group), mask(mask), gap(reach) {}
    void Process(const btDbvtNode* leaf) override {
        const auto* other = static_cast<const btBroadphaseProxy*>(leaf->data);
        if (!(other->m_collisionFilterGroup & mask) || !(group & other->m_collisionFilterMask)) return;
        const btVector3 below = leaf->volume.Mins() - hi, above = lo - leaf->volume.Maxs();
        btScalar separation = 0;
        for (int axis = 0; axis < 3; ++axis) separation = btMax(separation, btMax(below[axis], above[axis]));
        gap = btMin(gap, separation);
    }
    btVector3 lo, hi;
    int group, mask;
    btScalar gap;
};

// How far the box (lo, hi) moved to (newLo, newHi): the largest change of a corner along an axis.
btScalar boxMove(const btVector3& lo, const btVector3& hi, const btVector3& newLo, const btVector3& newHi) {
    const btVector3 a = (newLo - lo).absolute(), b = (newHi - hi).absolute();
    return btMax(btMax(a.x(), a.y()), btMax(btMax(a.z(), b.x()), btMax(b.y(), b.z())));
}

}  // namespace

btBroadphasePair* CrowdBroadphase::PairCounter::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    countPairs(a, 1);
    countPairs(b, 1);
    return nullptr;
}

void* CrowdBroadphase::PairCounter::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) {
    countPairs(a, -1);
    countPairs(b, -1);
    return nullptr;
}

CrowdBroadphase::CrowdBroadphase(int crowdGroup, btScalar leafMargin)
    : crowdGroup_(crowdGroup), leafMargin_(leafMargin) {
    m_deferedcollide = true;  // pairs are found once per step, tree against tree
    m_paircache->setInternalGhostPairCallback(&pairCounter_);
}

btBroadphaseProxy* CrowdBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int shapeType, void* userPtr, int collisionFilterGroup,
                                                int collisionFilterMask, btDispatcher* dispatcher) {
    if (userPtr) static_cast<btCollisionObject*>(userPtr)->setUserIndex3(0);
    auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
    if (collisionFilterGroup & crowdGroup_) {
        m_sets[otherSet].remove(proxy->leaf);
        proxy->leaf = m_sets[crowdSet].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
        unlink(proxy, m_stageRoots[proxy->stage]);
        proxy->stage = STAGECOUNT;
        link(proxy, m_stageRoots[STAGECOUNT]);
    } else {
        newOthers_.push_back({aabbMin, aabbMax});
    }
    placed_.push_back(proxy);
    return proxy;
}

void CrowdBroadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
    // A proxy placed more than once this step is listed more than once.
    for (int i = placed_.size() - 1; i >= 0; --i)
        if (placed_[i] == absProxy) placed_.removeAtIndex(i);
    if (pairCount(absProxy) != 0) {
        btDbvtBroadphase::destroyProxy(absProxy, dispatcher);
        return;
    }
    // What the base class does, without its search of the whole pair cache for pairs there are none of.
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    m_sets[proxy->stage == STAGECOUNT ? crowdSet : otherSet].remove(proxy->leaf);
    unlink(proxy, m_stageRoots[proxy->stage]);
    btAlignedFree(proxy);
    m_needcleanup = true;
}

void CrowdBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher*) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    if (proxy->stage != STAGECOUNT)
        stepTravel_ = btMax(stepTravel_, boxMove(proxy->m_aabbMin, proxy->m_aabbMax, aabbMin, aabbMax));
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (proxy->leaf->volume.Contain(box)) return;
    box.Expand(btVector3(leafMargin_, leafMargin_, leafMargin_));
    m_sets[proxy->stage == STAGECOUNT ? crowdSet : otherSet].update(proxy->leaf, box);
    placed_.push_back(proxy);
    m_needcleanup = true;
}

void CrowdBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    btDbvt& others = m_sets[otherSet];
    btDbvt& crowd = m_sets[crowdSet];
    others.optimizeIncremental(1);
    crowd.optimizeIncremental(1);
    // A leaf placed twice in a step is looked around twice; the cache keeps its pairs once.
    for (int i = 0; i < placed_.size(); ++i) {
        btDbvtProxy* placed = placed_[i];
        PairCollector collector(*this, placed);
        others.collideTV(others.m_root, placed->leaf->volume, collector);
        if (placed->stage != STAGECOUNT) crowd.collideTV(crowd.m_root, placed->leaf->volume, collector);
    }
    placed_.resize(0);
    othersTravel_ += stepTravel_;
    stepTravel_ = 0;
    if (m_needcleanup) removeStalePairs(dispatcher);
    ++m_pid;
    m_newpairs = 1;
    m_needcleanup = false;
    performDeferredRemoval(dispatcher);
}

btScalar CrowdBroadphase::gapToOthers(const btVector3& lo, const btVector3& hi, int group, int mask,
                                      btScalar reach) {
    btDbvt& others = m_sets[otherSet];
    GapFinder finder(lo, hi, group, mask, reach);
    const btVector3 around(reach, reach, reach);
    others.collideTV(others.m_root, btDbvtVolume::FromMM(lo - around, hi + around), finder);
    return finder.gap;
}

void CrowdBroadphase::removeStalePairs(btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = m_paircache->getOverlappingPairArray();
    // Removing a pair moves the last one into its place, which is then checked in turn.
    for (int i = 0; i < pairs.size();) {
        auto* a = static_cast<btDbvtProxy*>(pairs[i].m_pProxy0);
        auto* b = static_cast<btDbvtProxy*>(pairs[i].m_pProxy1);
        if (Intersect(a->leaf->volume, b->leaf->volume))
            ++i;
        else
            m_paircache->removeOverlappingPair(a, b, dispatcher);
    }
}

void narrowPhaseWhereBoxesMeet(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                               const btDispatcherInfo& info) {
    const btBroadphaseProxy& a = *pair.m_pProxy0;
    const btBroadphaseProxy& b = *pair.m_pProxy1;
    if (TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (!pair.m_algorithm) return;
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
}

}  // namespace cw
