#include <gtest/gtest.h>

#include "test_support.h"

namespace cw::test {
namespace {

using Found = std::vector<GameObject*>;

// Every step first reads the tag so the index is warm, then changes the scene and reads again:
// a cached answer that missed the change shows up as the old list.
TEST(TagIndex, EveryChangeShowsInTheVeryNextLookUpInSceneOrder) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& school = scene.createObject("school");
    GameObject& a = scene.createObject("a", &school);
    GameObject& b = scene.createObject("b");
    GameObject& c = scene.createObject("c", &school);
    for (GameObject* o : {&a, &b, &c}) o->setTag("fish");
    EXPECT_EQ(scene.findAllByTag("fish"), (Found{&a, &c, &b}));  // depth first

    b.setTag("piranha");
    EXPECT_EQ(scene.findAllByTag("fish"), (Found{&a, &c}));
    EXPECT_EQ(scene.findAllByTag("piranha"), (Found{&b}));

    school.setActive(false);
    EXPECT_EQ(scene.countByTag("fish"), 0u);
    school.setActive(true);
    EXPECT_EQ(scene.findAllByTag("fish"), (Found{&a, &c}));

    a.setParent(nullptr);  // now after the school and b at the top level
    EXPECT_EQ(scene.findAllByTag("fish"), (Found{&c, &a}));
    a.setParent(&b);
    EXPECT_EQ(scene.findAllByTag("fish"), (Found{&c, &a}));
    b.setActive(false);  // hides its child a too
    EXPECT_EQ(scene.findAllByTag("fish"), (Found{&c}));
    b.setActive(true);

    scene.destroyNow(c);
    EXPECT_EQ(scene.findAllByTag("fish"), (Found{&a}));

    GameObject templ("fish1");
    templ.setTag("fish");
    GameObject& copy = scene.spawn(templ, {}, Quat{1, 0, 0, 0});
    EXPECT_EQ(scene.findAllByTag("fish"), (Found{&a, &copy}));
    GameObject& child = scene.createObject("fry", &copy);
    child.setTag("fish");
    EXPECT_EQ(scene.findAllByTag("fish"), (Found{&a, &copy, &child}));

    scene.destroyAtEndOfFrame(copy);  // takes its child along, but only at the end of the frame
    EXPECT_EQ(scene.countByTag("fish"), 3u);
    engine.frame(frameSeconds);
    EXPECT_EQ(scene.findAllByTag("fish"), (Found{&a}));

    scene.clear();
    EXPECT_EQ(scene.countByTag("fish"), 0u);
    EXPECT_EQ(scene.countByTag("piranha"), 0u);
}

TEST(TagIndex, RootsWithAComponentFollowAddsActivationAndDestruction) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& first = scene.createObject("first");
    first.add<Recorder>();
    GameObject& plain = scene.createObject("plain");
    scene.createObject("nested", &plain).add<Recorder>();  // not top level: never found
    EXPECT_EQ(scene.rootsWith<Recorder>(), (Found{&first}));
    plain.add<Recorder>();
    EXPECT_EQ(scene.rootsWith<Recorder>(), (Found{&first, &plain}));
    first.setActive(false);
    EXPECT_EQ(scene.rootsWith<Recorder>(), (Found{&plain}));
    first.setActive(true);
    first.setParent(&plain);
    EXPECT_EQ(scene.rootsWith<Recorder>(), (Found{&plain}));
    first.setParent(nullptr);
    EXPECT_EQ(scene.rootsWith<Recorder>(), (Found{&plain, &first}));
    scene.destroyNow(plain);
    EXPECT_EQ(scene.rootsWith<Recorder>(), (Found{&first}));
}

// The index behind the per-frame systems (the particle emitters): nested components count, a change
// shows in the very next look-up, and a component added to an object already indexed is found.
TEST(TagIndex, ComponentsOfAClassFollowAddsActivationAndDestructionInSceneOrder) {
    using Recorders = std::vector<Recorder*>;
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& school = scene.createObject("school");
    Recorder& nested = scene.createObject("nested", &school).add<Recorder>();
    Recorder& top = scene.createObject("top").add<Recorder>();
    EXPECT_EQ(scene.componentsOf<Recorder>(), (Recorders{&nested, &top}));
    Recorder& onSchool = school.add<Recorder>();
    EXPECT_EQ(scene.componentsOf<Recorder>(), (Recorders{&onSchool, &nested, &top}));
    onSchool.setEnabled(false);  // disabled ones stay: the caller decides
    EXPECT_EQ(scene.componentsOf<Recorder>().size(), 3u);
    school.setActive(false);
    EXPECT_EQ(scene.componentsOf<Recorder>(), (Recorders{&top}));
    school.setActive(true);
    scene.destroyNow(*nested.object().parent());
    EXPECT_EQ(scene.componentsOf<Recorder>(), (Recorders{&top}));
}

}  // namespace
}  // namespace cw::test
