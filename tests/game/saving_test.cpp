// Level locks that only rise and reach the disk with the result step's save, and coins that reach the
// disk when the app goes to the background.
#include <thread>

#include "game_fixture.h"

namespace game::test {
namespace {

TEST_F(GameTest, WinningALowerLevelKeepsTheHigherLockAlreadyOpened) {
    start();
    menu::whichGame = menu::cleanGlass;
    struct Win {
        int level;
        int lock;
    };
    for (Win win : {Win{4, 5}, Win{1, 5}, Win{2, 5}, Win{5, 6}}) {
        menu::level = win.level;
        const int stored = session().storedValue("gameLock2").value_or(1);
        controller().unlockNext();
        EXPECT_EQ(menu::gameLock[menu::cleanGlass], win.lock) << "after level " << win.level;
        EXPECT_EQ(session().storedValue("gameLock2").value_or(1), stored)
            << "saved with the coins, not alone";
        controller().saveCoins();
        EXPECT_EQ(session().storedValue("gameLock2"), win.lock) << "after level " << win.level;
    }
}

TEST_F(GameTest, CoinsOfAGameInPlayAreSavedWhenTheAppGoesToTheBackground) {
    start();
    startGame(menu::cleanGlass, 1);
    for (cw::GameObject* splat : scene().findAllByTag("splat")) controller().onTrigger(*splat);
    ASSERT_EQ(menu::coins, 255);
    EXPECT_EQ(session().storedValue("Coins"), std::nullopt);
    session().enterBackground();
    EXPECT_EQ(session().storedValue("Coins"), 255);
}

// The background notification may come on the system's thread while the main loop writes the store.
TEST_F(GameTest, BackgroundSaveOnAnotherThreadLosesNoWriteOfTheMainLoop) {
    start();
    menu::coins = 321;
    std::thread system([this] {
        for (int i = 0; i < 50; ++i) session().enterBackground();
    });
    menu::whichGame = menu::piranhaGame;
    for (int level = 1; level <= 50; ++level) {
        menu::level = level;
        controller().unlockNext();
    }
    system.join();
    controller().saveCoins();
    EXPECT_EQ(session().storedValue("Coins"), 321);
    EXPECT_EQ(session().storedValue("gameLock3"), 51);
}

}  // namespace
}  // namespace game::test
