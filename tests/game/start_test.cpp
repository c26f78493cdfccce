// What the player sees when the game starts, and what it reads from the saved state.
#include "engine/core/render_components.h"
#include "engine/widgets/image.h"
#include "game_fixture.h"

namespace game::test {
namespace {

// A first start must show the title over a living tank, with defaults wherever the store has no
// value; a second case stores values, restarts the session and reads them back. In both, the start
// step runs in the first frame, so nothing is checked before it.
TEST_F(GameTest, FreshStoreStartsOnTheTitleWithDefaultsAndTwentyFish) {
    start();
    EXPECT_EQ(text("coins"), "coins 250");
    EXPECT_EQ(menu::coins, 250);
    for (int lock : menu::gameLock) EXPECT_EQ(lock, 1);
    EXPECT_EQ(count("fish"), 20u);
    EXPECT_EQ(text("helpInfo"), "Coralwick");
    EXPECT_TRUE(labelShown("helpInfo"));
    EXPECT_TRUE(object("infoBack").get<cw::Image>()->enabled());
    EXPECT_FALSE(object("helpPicture").get<cw::Image>()->enabled());

    EXPECT_TRUE(object("mainPanel").active());
    for (const char* hidden : {"ShopCanvas", "swimTimer", "sponge", "myJoystickPanel"})
        EXPECT_FALSE(object(hidden).active()) << hidden;
    EXPECT_FALSE(labelShown("pause"));
    EXPECT_FALSE(labelShown("backOutOfGame"));

    EXPECT_EQ(object("bubbleSwitch").get<cw::MeshView>()->texture, "bubble_on");
    // The menus show the bubbles running, unlike the bubbles game, which turns them off at its
    // start.
    EXPECT_TRUE(object("bubble part").activeInTree());
    EXPECT_TRUE(object("bubble part").get<cw::Emitter>()->emitting);

    EXPECT_FLOAT_EQ(object("mainCamera").get<cw::Camera>()->aspect, 2.0f);
    EXPECT_EQ(menu::gameState, menu::idle);
}

TEST_F(GameTest, StoredCoinsAndLocksAreLoadedEvenWhenZero) {
    start();
    // Zero tells a stored value from a missing one, which would give 250.
    menu::coins = 0;
    controller().saveCoins();
    menu::whichGame = menu::piranhaGame;
    menu::level = 3;
    controller().unlockNext();
    session().restart();
    // The restarted session needs this frame for its start step, which start() otherwise runs.
    session().frame();
    EXPECT_EQ(text("coins"), "coins 0");
    EXPECT_EQ(menu::gameLock[menu::piranhaGame], 4);
    EXPECT_EQ(menu::gameLock[menu::cleanGlass], 1);
}

}  // namespace
}  // namespace game::test
