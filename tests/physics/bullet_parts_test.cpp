// The Bullet pieces under the physics world: the crowd broadphase and the solver's short cut for
// bodies that touch nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/crowd_broadphase.h"
#include "engine/physics/dynamics_world.h"

namespace cw::test {
namespace {

constexpr int crowd = 1 << 11;
constexpr int other = 1 << 6;
constexpr int everything = -1;

class CrowdPairs : public ::testing::Test {
protected:
    ~CrowdPairs() override {
        for (btBroadphaseProxy* p : proxies_) broadphase.destroyProxy(p, nullptr);
    }
    // A unit cube centred at `centre`.
    btBroadphaseProxy* proxy(btVector3 centre, int group) {
        const btVector3 half(0.5f, 0.5f, 0.5f);
        proxies_.push_back(broadphase.createProxy(centre - half, centre + half, BOX_SHAPE_PROXYTYPE, nullptr,
                                                  group, everything, nullptr));
        return proxies_.back();
    }
    void move(btBroadphaseProxy* p, btVector3 centre) {
        const btVector3 half(0.5f, 0.5f, 0.5f);
        broadphase.setAabb(p, centre - half, centre + half, nullptr);
    }
    int pairs() {
        broadphase.calculateOverlappingPairs(nullptr);
        return broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    }
    bool paired(btBroadphaseProxy* a, btBroadphaseProxy* b) {
        return broadphase.getOverlappingPairCache()->findPair(a, b) != nullptr;
    }
    void forget(btBroadphaseProxy* p) {
        broadphase.destroyProxy(p, nullptr);
        std::erase(proxies_, p);
    }

    CrowdBroadphase broadphase{crowd, 0.3f};

private:
    std::vector<btBroadphaseProxy*> proxies_;
};

TEST_F(CrowdPairs, CrowdMeetsOthersButNeverItself) {
    btBroadphaseProxy* fishA = proxy({0, 0, 0}, crowd);
    btBroadphaseProxy* fishB = proxy({0.5f, 0, 0}, crowd);
    btBroadphaseProxy* rock = proxy({0.5f, 0.5f, 0}, other);
    btBroadphaseProxy* shell = proxy({1.2f, 0.5f, 0}, other);

    EXPECT_EQ(pairs(), 4);
    EXPECT_FALSE(paired(fishA, fishB));
    EXPECT_TRUE(paired(fishA, rock));
    EXPECT_TRUE(paired(fishB, rock));
    EXPECT_TRUE(paired(fishB, shell));
    EXPECT_TRUE(paired(rock, shell));
    EXPECT_EQ(broadphase.crowdCount(), 2);
    EXPECT_EQ(broadphase.otherCount(), 2);
}

TEST_F(CrowdPairs, MovesFindNewPairsAndDropPartedOnes) {
    btBroadphaseProxy* fish = proxy({0, 0, 0}, crowd);
    btBroadphaseProxy* wall = proxy({5, 0, 0}, other);
    EXPECT_EQ(pairs(), 0);

    for (float x = 0.2f; x <= 4.01f; x += 0.2f) move(fish, {x, 0, 0});  // swims up to the wall
    EXPECT_EQ(pairs(), 1);
    EXPECT_TRUE(paired(fish, wall));

    move(fish, {-3, 0, 0});  // turns away far
    EXPECT_EQ(pairs(), 0);

    move(fish, {4.5f, 0, 0});  // and back at once
    EXPECT_EQ(pairs(), 1);
    forget(fish);
    EXPECT_EQ(pairs(), 0);
    EXPECT_EQ(broadphase.crowdCount(), 0);
}

TEST_F(CrowdPairs, SceneryMovedToAStillFishFindsItAndAProxyGoneBeforeTheStepIsForgotten) {
    btBroadphaseProxy* fish = proxy({0, 0, 0}, crowd);
    btBroadphaseProxy* rock = proxy({6, 0, 0}, other);
    EXPECT_EQ(pairs(), 0);
    move(rock, {0.8f, 0, 0});  // put next to the fish by code; the fish's leaf stays where it was
    EXPECT_EQ(pairs(), 1);
    EXPECT_TRUE(paired(fish, rock));

    forget(proxy({0.4f, 0, 0}, other));  // made and removed between two steps
    btBroadphaseProxy* shell = proxy({-0.6f, 0, 0}, other);
    move(shell, {-0.7f, 0, 0});
    forget(shell);
    EXPECT_EQ(pairs(), 1);
}

// The same bodies in two worlds: one as Bullet runs it (continuous collision on, every body through
// the solver), one with the short cuts (no sweeps, bodies without contacts past the solver). A
// spinning capsule under gravity and torque falls freely for a while, then lands on a box; a second
// one rests on the box from the start. Every step both worlds must agree bit for bit.
class TwoWorlds : public ::testing::Test {
protected:
    struct World {
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher{&configuration};
        CrowdBroadphase broadphase{crowd, 0.3f};
        btSequentialImpulseConstraintSolver solver;
        DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
        btBoxShape floorShape{btVector3(5, 0.5f, 5)};
        btCapsuleShapeZ capsuleShape{0.4f, 1.2f};
        btCollisionObject floor;
        std::vector<std::unique_ptr<btRigidBody>> bodies;

        explicit World(bool shortCuts) {
            world.setSolverSkipsFreeBodies(shortCuts);
            world.getDispatchInfo().m_useContinuous = !shortCuts;
            world.setGravity(btVector3(0, -9.81f, 0));
            floor.setCollisionShape(&floorShape);
            world.addCollisionObject(&floor, other, everything);
            capsule(btVector3(0, 3, 0), btVector3(0.3f, 2, 1));
            capsule(btVector3(2, 0.9f, 0), btVector3(0, 0, 0));
        }
        ~World() {
            for (auto& b : bodies) world.removeRigidBody(b.get());
            world.removeCollisionObject(&floor);
        }
        void capsule(btVector3 at, btVector3 spin) {
            btVector3 inertia;
            capsuleShape.calculateLocalInertia(1, inertia);
            bodies.push_back(std::make_unique<btRigidBody>(1, nullptr, &capsuleShape, inertia));
            btRigidBody& b = *bodies.back();
            b.setWorldTransform(btTransform(btQuaternion(btVector3(1, 1, 0).normalized(), 0.4f), at));
            b.setAngularVelocity(spin);
            b.setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(&b);
        }
        void step() {
            for (auto& b : bodies) b->applyTorque(btVector3(0.2f, 0, -0.1f));
            world.stepSimulation(0.02f, 0);
        }
    };
};

bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, sizeof(float) * 3) == 0; }

TEST_F(TwoWorlds, ShortCutsMoveBodiesExactlyAsBulletDoes) {
    World ours(true);
    World bullets(false);
    bool landed = false;
    for (int i = 0; i < 60; ++i) {
        ours.step();
        bullets.step();
        for (std::size_t b = 0; b < ours.bodies.size(); ++b) {
            const btRigidBody& s = *ours.bodies[b];
            const btRigidBody& r = *bullets.bodies[b];
            ASSERT_TRUE(sameBits(s.getWorldTransform().getOrigin(), r.getWorldTransform().getOrigin()))
                << "body " << b << " step " << i;
            ASSERT_TRUE(sameBits(s.getLinearVelocity(), r.getLinearVelocity()))
                << "body " << b << " step " << i;
            ASSERT_TRUE(sameBits(s.getAngularVelocity(), r.getAngularVelocity()))
                << "body " << b << " step " << i;
        }
        landed = landed || ours.bodies[0]->getWorldTransform().getOrigin().y() < 1.5f;
    }
    EXPECT_TRUE(landed);
    EXPECT_LT(ours.bodies[0]->getLinearVelocity().length(), 2.0f);  // the box stopped the fall
}

}  // namespace
}  // namespace cw::test
