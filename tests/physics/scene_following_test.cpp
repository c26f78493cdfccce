// The world follows the scene: child colliders, activation, destruction, copies and content.
#include "engine/core/content_loader.h"
#include "engine/physics/physics_registration.h"
#include "physics_scene.h"

namespace cw::test {
namespace {

using SceneFollowing = PhysicsScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The parent has the body but no collider, and the child has a collider but no body. At 5 m/s for
// 1 s the parent would reach x = 5 unless the child's sphere, 2 m ahead of it, is stopped by the
// wall's face at 3.5.
TEST_F(SceneFollowing, ChildCollidersBelongToTheParentsBody) {
    GameObject& parent = object("parent", {0, 0, 0});
    Body& body = parent.add<Body>();
    body.setUseGravity(false);
    GameObject& child = object("child", {0, 0, 0}, &parent);
    child.setLocalPosition({2, 0, 0});
    child.add<SphereShape>();
    GameObject& wall = box("wall", {4, 0, 0}, {1, 10, 10});
    Recorder& parentEvents = recorder(parent);
    Recorder& childEvents = recorder(child);
    Recorder& wallEvents = recorder(wall);
    body.setVelocity({5, 0, 0});

    steps(50);

    EXPECT_THAT(parentEvents.contacts, ElementsAre("wall"));
    EXPECT_THAT(wallEvents.contacts, ElementsAre("parent"));
    // Events go to the object that owns the body, and the wall too is told of the parent, so the
    // child's recorder stays empty.
    EXPECT_THAT(childEvents.contacts, IsEmpty());
    EXPECT_LT(parent.position().x, 1.1f);  // the child's sphere stopped the parent at the wall
    EXPECT_EQ(world.simulatedBodyCount(), 1u);
}

enum class Leave { deactivateParent, destroy };

class Leaving : public PhysicsScene, public ::testing::WithParamInterface<Leave> {};

// The way out is either destroying the object or switching off its parent, which must take the
// child's body along.
TEST_P(Leaving, BodyLeavesTheWorldAtOnce) {
    GameObject& holder = object("holder", {0, 0, 0});
    GameObject& still = object("still", {0, 0, 0}, &holder);
    still.add<Body>().setUseGravity(false);
    still.add<SphereShape>();
    GameObject& mover = ball("mover", {-3, 0, 0});
    mover.get<Body>()->setVelocity({5, 0, 0});
    Recorder& moverEvents = recorder(mover);
    steps(1);
    ASSERT_EQ(world.simulatedBodyCount(), 2u);

    if (GetParam() == Leave::destroy)
        scene().destroyNow(still);
    else
        holder.setActive(false);
    // No step runs before this check, so the body must leave during the call itself and not at the
    // next step.
    EXPECT_EQ(world.simulatedBodyCount(), 1u);
    steps(60);  // the mover crosses where the other one was

    EXPECT_THAT(moverEvents.contacts, IsEmpty());
    // The mover covers 0.1 m a step, and one step ran before the other body left: -3 + 61 * 0.1 =
    // 3.1. Any touch on the way would have slowed it.
    EXPECT_NEAR(mover.position().x, -3 + 5 * 61 * 0.02f, 1e-3f);
    // Only a deactivated object can return. The mover still has its 5 m/s, so after being put back
    // at -3 it now runs into the body it passed through before.
    if (GetParam() == Leave::deactivateParent) {
        holder.setActive(true);
        mover.setPosition({-3, 0, 0});
        steps(60);
        EXPECT_EQ(world.simulatedBodyCount(), 2u);
        EXPECT_THAT(moverEvents.contacts, ElementsAre("still"));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, Leaving, ::testing::Values(Leave::deactivateParent, Leave::destroy));

TEST_F(SceneFollowing, TemplatesFromContentMakeSimulatedCopies) {
    // The component types are registered before the loader builds anything, since the description
    // refers to them by name.
    ComponentRegistry registry;
    registerPhysicsComponents(registry);
    ContentLoader loader(registry, CORALWICK_TEST_DIR);
    const Json description = Json::parse(R"({
        "name": "gem",
        "components": [
            {"type": "Body", "mass": 2.5, "drag": 1.5, "angularDrag": 0.5, "useGravity": false,
             "isKinematic": false, "maxAngularVelocity": 3},
            {"type": "CapsuleShape", "radius": 0.25, "height": 1.5, "direction": 2,
             "center": [0, 1, 0], "isTrigger": true},
            {"type": "SphereShape", "radius": 0.5, "enabled": false}
        ]})");
    auto gem = loader.buildObject(description, "gem.json", "");
    // This refers into the template, so gem must outlive it; the last isSimulated check still uses
    // it.
    const Body& body = *gem->get<Body>();
    EXPECT_EQ(body.mass(), 2.5f);
    EXPECT_EQ(body.drag(), 1.5f);
    EXPECT_EQ(body.angularDrag(), 0.5f);
    EXPECT_FALSE(body.useGravity());
    EXPECT_EQ(body.maxAngularVelocity(), 3.0f);
    const auto& capsule = *gem->get<CapsuleShape>();
    EXPECT_EQ(capsule.direction(), 2);
    EXPECT_EQ(capsule.height(), 1.5f);
    EXPECT_TRUE(capsule.isTrigger());
    EXPECT_EQ(capsule.center(), Vec3(0, 1, 0));
    EXPECT_FALSE(gem->get<SphereShape>()->enabled());

    // The copies stand 5 m apart. They must join the world as bodies of their own while the
    // template they were made from does not.
    GameObject& a = scene().spawn(*gem, {0, 0, 0}, Quat{1, 0, 0, 0});
    GameObject& b = scene().spawn(*gem, {5, 0, 0}, Quat{1, 0, 0, 0});
    steps(1);
    EXPECT_TRUE(world.isSimulated(*a.get<Body>()));
    EXPECT_TRUE(world.isSimulated(*b.get<Body>()));
    EXPECT_FALSE(world.isSimulated(body));  // the template itself stays out

    // Index 1 is the CapsuleShape. Its direction picks an axis, with 2 along the nose, so 3 names
    // none and the loader must throw rather than build the object.
    Json bad = description;
    bad["components"][1]["direction"] = 3;
    EXPECT_THROW(loader.buildObject(bad, "gem.json", ""), ContentError);
}

}  // namespace
}  // namespace cw::test
