// The swimmer's contacts: wiping dirt, the bubble switch, catching piranhas and gems.
#include "engine/core/render_components.h"
#include "engine/physics/colliders.h"
#include "game_fixture.h"
#include "tank/gem_script.h"

namespace game::test {
namespace {

// Checks what the swimmer's touch does to splats, the bubble switch, piranhas and gems. Some tests
// move the swimmer against an object and let the simulation find the contact; others call the
// controller's handlers directly, which fixes the moment and number of touches. Outcomes are read
// from the coins, the tagged objects left in the scene and the colliders. The switch's state is
// taken from whether the bubble object is active, and its texture must agree.
bool switchOn(GameTest& t, cw::GameObject& bubbleSwitch) {
    const bool emitting = bubbleSwitch.scene()->inspectByName("bubble part")->active();
    EXPECT_EQ(bubbleSwitch.get<cw::MeshView>()->texture, emitting ? "bubble_on" : "bubble_off");
    (void)t;
    return emitting;
}

TEST_F(GameTest, SwimmerReachesAndWipesASplatOnTheFrontGlass) {
    start();
    startGame(menu::cleanGlass, 1);
    // Discards the sounds made so far, so the comparison at the end sees the wipe's sound alone.
    sounds();
    // Held as a reference that turns false once the object is gone, which the check below relies
    // on.
    cw::ObjectRef splat = scene().findAllByTag("splat").front();
    const cw::Vec3 dirt = splat->position();
    const int coinsBefore = menu::coins;
    // The swimmer as close to the glass as its body lets it come.
    controller().object().setPosition({dirt.x, dirt.y, 24.2f - 1.3f});
    // At z 24.2 - 1.3 = 22.9 the body touches the dirt by itself; no handler is called here.
    session().frames(3);
    EXPECT_FALSE(splat) << "wiped";
    EXPECT_EQ(count("splat"), 4u);
    EXPECT_EQ(menu::coins, coinsBefore + 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"cleanGlassSound"});
}

TEST_F(GameTest, BubbleSwitchTogglesOncePerTwoSecondsInAnyGame) {
    start();
    startGame(menu::freeSwim);
    cw::GameObject& bubbleSwitch = object("bubbleSwitch");
    ASSERT_TRUE(switchOn(*this, bubbleSwitch));
    // Bumping the switch from above, as the swimmer would.
    const cw::Vec3 top = bubbleSwitch.position() + cw::Vec3(0.0f, 2.6f, 0.0f);
    controller().object().setPosition(top);
    session().frames(3);
    EXPECT_FALSE(switchOn(*this, bubbleSwitch));
    EXPECT_FALSE(bubbleSwitch.get<cw::Collider>()->enabled());

    // The direct call does not need the disabled collider, so the handler itself must refuse the
    // second touch.
    controller().onContact(bubbleSwitch);
    EXPECT_FALSE(switchOn(*this, bubbleSwitch)) << "a second touch within 2 s does nothing";
    session().runFor(2.0);
    EXPECT_TRUE(bubbleSwitch.get<cw::Collider>()->enabled());
    // With the swimmer away from the switch, the call below is the only touch that can toggle it.
    controller().object().setPosition({0.0f, 15.0f, 0.0f});
    session().frames(2);
    controller().onContact(bubbleSwitch);
    EXPECT_TRUE(switchOn(*this, bubbleSwitch));
    EXPECT_EQ(menu::gameState, menu::playing) << "only the bubbles game ends by the switch";
}

TEST_F(GameTest, CatchingAPiranhaRemovesItWithABurstAndPaysNothing) {
    start();
    startGame(menu::piranhaGame, 1);
    cw::GameObject& piranha = *scene().findAllByTag("piranha").front();
    // Copied before the contact, because the piranha is gone afterwards and the burst must appear
    // at this spot.
    const cw::Vec3 where = piranha.position();
    const int coinsBefore = menu::coins;
    controller().onContact(piranha);
    EXPECT_EQ(count("piranha"), 0u);
    EXPECT_EQ(menu::coins, coinsBefore);
    cw::ObjectRef burst = scene().findByName("gotPirahna(Clone)");
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->position(), where);
    session().runFor(2.1);
    EXPECT_FALSE(burst) << "the burst goes after 2 s";
}

TEST_F(GameTest, CaughtGemPaysTwoOnceAndShrinks) {
    start();
    startGame(menu::gemsGame);
    cw::GameObject& gem = *scene().findAllByTag("gem").front();
    EXPECT_FALSE(gem.get<cw::Collider>()->enabled()) << "it falls through the water's surface";
    // Puts the gem straight into the water instead of waiting for its fall; the short run lets its
    // script enable the collider.
    gem.setPosition({0.0f, 20.0f, 0.0f});
    session().runFor(0.05);
    ASSERT_TRUE(gem.get<cw::Collider>()->enabled()) << "in the water it can be caught";
    const int coinsBefore = menu::coins;
    controller().onContact(gem);
    // The second touch must find the gem already caught: 2 coins in all, not 4.
    controller().onContact(gem);
    EXPECT_EQ(menu::coins, coinsBefore + 2);
    EXPECT_FALSE(gem.get<cw::Collider>()->enabled());
    EXPECT_TRUE(gem.get<gemScript>()->srink);
    EXPECT_NE(scene().findByName("gotGemPart(Clone)"), nullptr);
}

TEST_F(GameTest, ContactsCountOnlyInPlayButWipingCountsAlways) {
    start();
    startGame(menu::piranhaGame, 1);
    ASSERT_TRUE(session().click("backOutOfGame"));
    // Play has ended, so both contacts must leave the piranha and the bubbles as they were.
    controller().onContact(*scene().findAllByTag("piranha").front());
    controller().onContact(object("bubbleSwitch"));
    EXPECT_EQ(count("piranha"), 1u);
    EXPECT_TRUE(object("bubble part").active());

    startGame(menu::cleanGlass, 1);
    ASSERT_TRUE(session().click("backOutOfGame"));
    const int coinsBefore = menu::coins;
    // Splats are wiped through the trigger handler, which still works after leaving: five become
    // four and one coin is paid.
    controller().onTrigger(*scene().findAllByTag("splat").front());
    EXPECT_EQ(count("splat"), 4u);
    EXPECT_EQ(menu::coins, coinsBefore + 1);
}

}  // namespace
}  // namespace game::test
