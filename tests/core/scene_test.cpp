/*
 * Exercises the life of scene objects: creation, look-up, copying, parenting, activation and
 * destruction. Engine frames drive whatever is deferred, such as the start hook, delayed
 * destruction and removal at the end of a frame, so the tests check state both before and after
 * stepping. ObjectRef is used where an object may be gone, since a plain reference would dangle.
 * Placement tests compare world values after the parent chain changes.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace cw::test {
namespace {

TEST(Scene, DestroyNowIsGoneFromTheNextSearchButEndOfFrameWaits) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& a = scene.createObject("a");
    a.setTag("fish");
    GameObject& b = scene.createObject("b");
    b.setTag("fish");
    scene.destroyNow(a);
    scene.destroyAtEndOfFrame(b);
    // Only b is counted: a left at once, while b stays findable until the frame ends.
    EXPECT_EQ(scene.countByTag("fish"), 1u);
    engine.frame(frameSeconds);
    EXPECT_EQ(scene.countByTag("fish"), 0u);
}

TEST(Scene, DestroyAfterDelayRunsOnGameTime) {
    Engine engine;
    GameObject& a = engine.scene().createObject("a");
    ObjectRef ref(&a);
    engine.scene().destroyAfter(a, 1.5);
    // This stops at 1.45 s, and the six frames after it reach 1.55 s, so the due time of 1.5 falls
    // between the two checks.
    runSeconds(engine, 1.45);
    EXPECT_TRUE(ref);
    runSeconds(engine, 0.1);
    EXPECT_FALSE(ref);
}

TEST(Scene, LookUpByNameFindsActiveObjectsOnlyButInspectionFindsAll) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& panel = scene.createObject("panel");
    GameObject& child = scene.createObject("lock2", &panel);
    // The child's own flag is not touched; an inactive parent is enough to hide it from
    // findByName.
    panel.setActive(false);
    EXPECT_EQ(scene.findByName("lock2"), nullptr);
    EXPECT_EQ(scene.inspectByName("lock2"), &child);
    panel.setActive(true);
    EXPECT_EQ(scene.findByName("lock2"), &child);
}

TEST(Scene, CopiesAreNamedCloneKeepTheTagAndRunTheirCreation) {
    Engine engine;
    // The template stands outside any scene, so its own creation hook must not run, as its count
    // of 0 below shows.
    GameObject templ("fish1");
    templ.setTag("fish");
    templ.add<Recorder>();
    GameObject& copy = engine.scene().spawn(templ, {1, 2, 3}, eulerToQuat({0, 90, 0}));
    EXPECT_EQ(copy.name(), "fish1(Clone)");
    EXPECT_EQ(copy.tag(), "fish");
    EXPECT_EQ(copy.get<Recorder>()->creates, 1);
    EXPECT_EQ(templ.get<Recorder>()->creates, 0);
    // spawn has already run onCreate, but onStart waits for the next frame.
    engine.frame(frameSeconds);
    EXPECT_EQ(copy.get<Recorder>()->starts, 1);
}

TEST(Scene, ReparentingKeepsWorldPlacement) {
    Engine engine;
    GameObject& box = engine.scene().createObject("boughtBox");
    box.setLocalPosition({10, -2, 5});
    box.setLocalScale(Vec3{2.0f});
    box.setLocalEuler({0, 90, 0});
    GameObject& crab = engine.scene().createObject("crab");
    crab.setPosition({1, 2, 3});
    crab.setLocalScale(Vec3{3.0f});
    crab.setRotation(eulerToQuat({0, 45, 0}));
    // To stay in place under a box that is moved, turned and doubled in size, the crab's local
    // values must change: position to (1, 2, -4.5), scale from 3 to 1.5 and yaw from 45 to -45.
    crab.setParent(&box);
    EXPECT_NEAR(glm::distance(crab.position(), Vec3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(crab.scale(), Vec3(3.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(crab.rotation(), eulerToQuat({0, 45, 0}))), 1.0f, 1e-5f);
    EXPECT_EQ(box.children().size(), 1u);
}

// The world matrix is kept between calls; every change on the parent chain must show in the next one.
TEST(Scene, WorldPlacementFollowsEveryChangeUpTheParentChain) {
    Engine engine;
    GameObject& outer = engine.scene().createObject("outer");
    GameObject& inner = engine.scene().createObject("inner");
    GameObject& other = engine.scene().createObject("other");
    GameObject& leaf = engine.scene().createObject("leaf");
    inner.setParent(&outer);
    leaf.setParent(&inner);
    leaf.setLocalPosition({1, 0, 0});
    other.setLocalPosition({0, 0, 7});
    // Checks the matrix and position() together, as one could be right while the other is stale.
    // Each call also reads the matrix again, so the next change meets one already computed.
    const auto expectAt = [&](Vec3 expected, const char* after) {
        const Vec3 fromMatrix = Vec3(leaf.worldMatrix() * Vec4(0, 0, 0, 1));
        EXPECT_NEAR(glm::distance(fromMatrix, expected), 0.0f, 1e-4f) << after;
        EXPECT_NEAR(glm::distance(leaf.position(), expected), 0.0f, 1e-4f) << after;
    };
    expectAt({1, 0, 0}, "start");
    outer.setLocalPosition({0, 5, 0});
    expectAt({1, 5, 0}, "moving the outer parent");
    inner.setLocalScale(Vec3{2.0f});
    expectAt({2, 5, 0}, "scaling the inner parent");
    // The leaf stands 2 along x from outer. A yaw of 90 turns +x to -z, which gives (0, 0, -2),
    // and outer's height of 5 is added.
    outer.setLocalEuler({0, 90, 0});
    expectAt({0, 5, -2}, "turning the outer parent");
    // With false the local values are kept and the world place may jump: inner keeps its scale of
    // 2, so the leaf lands 2 along x from other.
    inner.setParent(&other, false);
    expectAt({2, 0, 7}, "moving the inner parent under another");
    // Placement by the simulation comes in through another setter, which must refresh the
    // children's matrices too.
    other.setPlacementFromSimulation({0, 0, -7}, Quat{1, 0, 0, 0});
    expectAt({2, 0, -7}, "the simulation moving the new parent");
    leaf.setParent(nullptr, false);
    expectAt({1, 0, 0}, "taking the leaf to the top level");
}

TEST(Scene, InactiveBehaviourGetsNoHooksAndStartsWhenFirstActive) {
    Engine engine;
    GameObject& shop = engine.scene().createObject("shop");
    Recorder& r = shop.add<Recorder>();
    engine.scene().createBehaviours(shop);
    // Creation has already run, but no frame has, so onStart is still owed and must wait for
    // activation.
    shop.setActive(false);
    runFrames(engine, 5);
    EXPECT_EQ(r.starts, 0);
    EXPECT_EQ(r.frames, 0);
    shop.setActive(true);
    // The start hook and the first frame hook both come within this one frame.
    runFrames(engine, 1);
    EXPECT_EQ(r.starts, 1);
    EXPECT_EQ(r.frames, 1);
}

TEST(Scene, FixedStepsRunOnGameTimeAndStopWhilePaused) {
    Engine engine;
    GameObject& o = engine.scene().createObject("o");
    Recorder& r = o.add<Recorder>();
    engine.scene().createBehaviours(o);
    runSeconds(engine, 1.0);
    // 50 steps in one second means a fixed step of 0.02 s, independent of the 60 frames drawn.
    EXPECT_EQ(r.fixedSteps, 50);
    EXPECT_EQ(r.frames, 60);
    engine.clock().setTimeScale(0.0f);
    runSeconds(engine, 1.0);
    EXPECT_EQ(r.fixedSteps, 50);
    // Frame hooks go on while paused; only the fixed steps stop with game time.
    EXPECT_EQ(r.frames, 120);
}

TEST(Scene, ObjectRefReadsEmptyAfterDestructionEvenWhenTheSlotIsReused) {
    Engine engine;
    GameObject& a = engine.scene().createObject("a");
    ObjectRef ref(&a);
    engine.scene().destroyNow(a);
    // The frame lets the scene finish the removal before b is made, so b may take over the slot a
    // had. The old reference must stay empty and not lead to b.
    engine.frame(frameSeconds);
    GameObject& b = engine.scene().createObject("b");
    EXPECT_FALSE(ref);
    EXPECT_EQ(ObjectRef(&b)->name(), "b");
}

}  // namespace
}  // namespace cw::test
