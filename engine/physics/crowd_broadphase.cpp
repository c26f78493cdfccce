#include "engine/physics/crowd_broadphase.h"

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

// Hands every pair of overlapping leaves to the pair cache, which filters them by group and mask.
struct PairCollector : btDbvt::ICollide {
    explicit PairCollector(btDbvtBroadphase& broadphase) : broadphase(broadphase) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data),
                                                   static_cast<btDbvtProxy*>(b->data));
        ++broadphase.m_newpairs;
    }
    btDbvtBroadphase& broadphase;
};

}  // namespace

CrowdBroadphase::CrowdBroadphase(int crowdGroup, btScalar leafMargin)
    : crowdGroup_(crowdGroup), leafMargin_(leafMargin) {
    m_deferedcollide = true;  // pairs are found once per step, tree against tree
}

btBroadphaseProxy* CrowdBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int shapeType, void* userPtr, int collisionFilterGroup,
                                                int collisionFilterMask, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
    if (collisionFilterGroup & crowdGroup_) {
        m_sets[otherSet].remove(proxy->leaf);
        proxy->leaf = m_sets[crowdSet].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
        unlink(proxy, m_stageRoots[proxy->stage]);
        proxy->stage = STAGECOUNT;
        link(proxy, m_stageRoots[STAGECOUNT]);
    }
    return proxy;
}

void CrowdBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher*) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (proxy->leaf->volume.Contain(box)) return;
    box.Expand(btVector3(leafMargin_, leafMargin_, leafMargin_));
    m_sets[proxy->stage == STAGECOUNT ? crowdSet : otherSet].update(proxy->leaf, box);
    m_needcleanup = true;
}

void CrowdBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    btDbvt& others = m_sets[otherSet];
    btDbvt& crowd = m_sets[crowdSet];
    others.optimizeIncremental(1);
    crowd.optimizeIncremental(1);
    PairCollector collector(*this);
    others.collideTTpersistentStack(others.m_root, crowd.m_root, collector);
    others.collideTTpersistentStack(others.m_root, others.m_root, collector);
    if (m_needcleanup) removeStalePairs(dispatcher);
    ++m_pid;
    m_newpairs = 1;
    m_needcleanup = false;
    performDeferredRemoval(dispatcher);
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

}  // namespace cw
