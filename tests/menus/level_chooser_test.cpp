// The level chooser on the main panel and its level picker, in the real game.
#include <array>
#include <string>

#include "engine/widgets/layout.h"
#include "engine/widgets/screen_rect.h"
#include "menus_fixture.h"
#include "ui/level_panel.h"

namespace menus::test {
namespace {

// What one entry of the chooser must show. The colour is written in 0 to 255 and divided by 255
// when compared.
struct ExpectedEntry {
    const char* description;
    cw::Vec4 color;  // 8-bit components
    const char* icon;
};

// The order matters: an entry's position is also the number in its "lev" label, and the games' own
// constants are used as positions to find their entries. The space after "Turn on Bubbles" is part
// of the expected text.
const std::array<ExpectedEntry, 8> expectedEntries{{
    {"Free Swim", {0, 255, 0, 255}, "levels/game0Icon"},
    {"Turn on Bubbles ", {255, 0, 255, 255}, "levels/game1Icon"},
    {"Clean the Glass", {255, 235, 4, 255}, "levels/game2Icon"},
    {"Catch Piranha, before it eats everything", {0, 255, 255, 255}, "levels/game3Icon"},
    {"Loopy Hoops", {255, 0, 0, 255}, "levels/game4Icon"},
    {"Gem Catcher", {255, 165, 0, 255}, "levels/game5Icon"},
    {"By Tessaly", {0, 255, 0, 255}, "levels/iconmoregames"},
    {"Share for 100 coins", {255, 0, 255, 255}, "levels/share"},
}};

class LevelChooser : public MenusTest {
protected:
    // Returns void because the ASSERT inside can only return from a void function. It leaves just
    // this helper, so the calling test goes on after a wrong count.
    void expectEightEntriesInOrder() {
        // Only live, active children are returned, so entries already destroyed but still in the
        // list do not count.
        const auto built = entries("content panel");
        ASSERT_EQ(built.size(), expectedEntries.size());
        for (std::size_t i = 0; i < built.size(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            cw::GameObject& entry = *built[i];
            const ExpectedEntry& expected = expectedEntries[i];
            EXPECT_EQ(entry.tag(), "button");
            EXPECT_EQ(label(*entry.child("lev")).text(), std::to_string(i));
            EXPECT_EQ(label(*entry.child("desc")).text(), expected.description);
            // For example {255, 165, 0, 255} is compared as about {1, 0.647, 0, 1}.
            EXPECT_EQ(entry.get<cw::Image>()->color(), expected.color / 255.0f);
            EXPECT_EQ(entry.child("icon")->get<cw::Image>()->sprite(), expected.icon);
            EXPECT_FLOAT_EQ(entry.get<cw::EntryHeight>()->minimumDp(), levelPanel::fingerHeightDp);
        }
    }
    // Looks the entry up on every call, since a rebuild replaces the objects and an old reference
    // would dangle. A position past the end throws instead of reading beyond the list.
    cw::GameObject& entry(int game) { return *entries("content panel").at(static_cast<std::size_t>(game)); }
};

TEST_F(LevelChooser, BuildsEightEntriesInOrderWithTheirTextsColoursAndIcons) {
    start(160.0f);
    expectEightEntriesInOrder();
    EXPECT_FALSE(active("pickLevel"));
}

// The entries keep a finger's height on a phone, whose canvas scales the chooser to a third of a
// desktop's, and four of them fit in the chooser's view; a screen that tells no density, or a
// desktop's, lays them out as they were designed (56 reference pixels).
TEST_F(LevelChooser, EntriesAreFingerHighOnAPhoneWithFourInView) {
    // A height above 0 is the exact size expected; 0 switches the case to the two phone checks, a
    // least height and four entries in view.
    struct Case {
        const char* what;
        cw::Screen screen;
        float height;  // pixels of each entry; 0: at least a finger's, four in view
    };
    start(160.0f);
    for (const Case& c : {Case{"no density", {1280, 640, 0.0f}, 56.0f}, Case{"a desktop", {1280, 640, 96.0f}, 56.0f},
                          Case{"a phone turned, 800 x 360 at 3", {2400, 1080, 480.0f}, 0.0f},
                          Case{"a phone turned, 915 x 412 at 2.6", {2379, 1071, 416.0f}, 0.0f}}) {
        SCOPED_TRACE(c.what);
        // The screen is swapped in the running game and the layout run by hand, so the rectangles
        // must be read after that call; those of the case before no longer hold.
        engine().screen() = c.screen;
        session().ui().layout();
        const cw::Rect view = object("levelChooser").get<cw::ScreenRect>()->rect();
        int inView = 0;
        for (cw::GameObject* e : entries("content panel")) {
            const cw::Rect r = e->get<cw::ScreenRect>()->rect();
            if (c.height > 0.0f) {
                EXPECT_NEAR(r.height(), c.height, 0.01f);
            } else {
                // One dp is one pixel at 160 dpi, so a finger's height is multiplied by 3 at 480
                // dpi and by 2.6 at 416. The small allowance is for rounding.
                EXPECT_GE(r.height(), levelPanel::fingerHeightDp * c.screen.dpi / 160.0f - 0.01f);
            }
            // Adds 1 only for an entry that lies wholly inside the view; one cut by the upper or
            // lower edge does not count.
            inView += r.min.y >= view.min.y && r.max.y <= view.max.y;
        }
        if (c.height == 0.0f) EXPECT_GE(inView, 4);
    }
}

// The sides are checked against the chooser, but the lower edge is not, as a list longer than the
// view may run on below it.
TEST_F(LevelChooser, EntriesStandOneBelowTheOtherInsideTheChooser) {
    start(160.0f);
    session().ui().layout();
    const cw::Rect chooser = object("levelChooser").get<cw::ScreenRect>()->rect();
    // y grows upwards here: the first entry's top may not pass the chooser's top, and each later
    // top may not pass the bottom of the entry before it.
    float above = chooser.max.y;
    for (cw::GameObject* e : entries("content panel")) {
        const cw::Rect r = e->get<cw::ScreenRect>()->rect();
        EXPECT_GT(r.height(), 0.0f);
        EXPECT_LE(r.max.y, above) << e->child("desc")->get<cw::TextLabel>()->text();
        EXPECT_GE(r.min.x, chooser.min.x);
        EXPECT_LE(r.max.x, chooser.max.x);
        above = r.min.y;
    }
}

TEST_F(LevelChooser, ARebuildLeavesExactlyEightOnceTheFrameHasEndedAndClearsTheFlag) {
    start(160.0f);
    // Kept only to compare addresses; the rebuild destroys this object, so it must not be read
    // after the frame.
    cw::GameObject* firstBuild = entries("content panel").front();
    // The flag is only a request: the entries are replaced when the next frame runs, and that
    // frame also clears it.
    levelPanel::updateButtons = true;
    session().frame();
    EXPECT_FALSE(levelPanel::updateButtons);
    expectEightEntriesInOrder();
    EXPECT_NE(entries("content panel").front(), firstBuild);
    // Counts in the whole scene, not just under the panel, so an old entry left behind anywhere
    // would show up as a ninth.
    EXPECT_EQ(scene().countByTag("button"), 8u);
}

// For each game with levels and each lock value: which markers show, which levels start the game,
// and which play the dud sound and leave the picker open.
TEST_F(LevelChooser, LockMarkersAndAcceptedLevelsFollowTheGamesLock) {
    start(160.0f);
    for (int game : {menu::cleanGlass, menu::piranhaGame, menu::hoopsGame}) {
        for (int lock : {1, 3, 5}) {
            SCOPED_TRACE("game " + std::to_string(game) + ", lock " + std::to_string(lock));
            // Set before the entry is pressed, so that the picker opens with this lock.
            menu::gameLock[static_cast<std::size_t>(game)] = lock;
            for (int pick = 1; pick <= 5; ++pick) {
                // No button picks level 0, so a refused pick can be told by the level still being
                // 0.
                menu::level = 0;
                press(entry(game));
                ASSERT_TRUE(active("pickLevel"));
                EXPECT_EQ(menu::whichGame, game);
                EXPECT_EQ(menu::gameState, menu::idle);
                // The lock is the highest level open. With lock 3, lock2 and lock3 are see-through
                // and lock4 and lock5 are solid; level 1 has no marker to check, as the lowest
                // lock tried is 1.
                for (int n = 2; n <= 5; ++n)
                    EXPECT_EQ(image("lock" + std::to_string(n)).color().a, n > lock ? 1.0f : 0.0f)
                        << "lock" << n;

                press("pickLevel" + std::to_string(pick));
                // With lock 3, picks 1 to 3 close the picker and ask for a start, while 4 and 5
                // change neither the level nor the state.
                if (pick <= lock) {
                    EXPECT_FALSE(active("pickLevel")) << "level " << pick;
                    EXPECT_EQ(menu::level, pick);
                    EXPECT_EQ(menu::gameState, menu::startRequested);
                    EXPECT_TRUE(sounds().empty());
                } else {
                    EXPECT_TRUE(active("pickLevel")) << "level " << pick;
                    EXPECT_EQ(menu::level, 0);
                    EXPECT_EQ(menu::gameState, menu::idle);
                    EXPECT_EQ(sounds(), std::vector<std::string>{"dudSound"});
                    // A refused pick leaves the picker open, so it is closed here before the next
                    // round presses an entry behind it.
                    press("pickLevelBack");
                }
                menu::gameState = menu::idle;  // no frame has run: the request is withdrawn
                // Called only to take the sounds heard so far, such as the click of the back
                // button, so that the next round's checks start from an empty list.
                sounds();
            }
        }
    }
}

TEST_F(LevelChooser, BackLeavesThePickerWithAClickAndKeepsTheGame) {
    start(160.0f);
    press(entry(menu::hoopsGame));
    press("pickLevelBack");
    EXPECT_FALSE(active("pickLevel"));
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSound"});
    EXPECT_EQ(menu::whichGame, menu::hoopsGame);
    EXPECT_EQ(menu::gameState, menu::idle);
}

// Level 4 stands for a choice made earlier; these games have no levels and must leave it alone,
// both at the press and once play has begun.
TEST_F(LevelChooser, GamesWithoutLevelsStartWithoutThePickerAndKeepTheLevel) {
    start(160.0f);
    for (int game : {menu::freeSwim, menu::bubblesGame, menu::gemsGame}) {
        SCOPED_TRACE("game " + std::to_string(game));
        menu::level = 4;
        press(entry(game));
        EXPECT_FALSE(active("pickLevel"));
        EXPECT_EQ(menu::whichGame, game);
        EXPECT_EQ(menu::gameState, menu::startRequested);
        // The press only requests the start and no frame has run up to here, so the panel and the
        // level are checked after the game has really begun.
        runUntil([] { return menu::gameState == menu::playing; }, 0.5);
        EXPECT_EQ(menu::level, 4);
        EXPECT_FALSE(active("mainPanel"));
        // Goes back to the main panel, because the next round's entry can be pressed only when the
        // panel is active again.
        ASSERT_TRUE(session().click("backOutOfGame"));
        runUntil([&] { return active("mainPanel"); }, 0.5);
    }
}

// The entry makes the same start request as a game, but the request must lapse to idle with
// nothing opened and no sound played.
TEST_F(LevelChooser, TheMoreGamesEntryShowsNothing) {
    start(160.0f);
    press(entry(menu::moreGamesEntry));
    EXPECT_EQ(menu::whichGame, menu::moreGamesEntry);
    EXPECT_EQ(menu::gameState, menu::startRequested);
    // Leaves time for frames to handle the request and for anything opened late to appear before
    // the checks.
    session().runFor(1.0);
    EXPECT_EQ(menu::gameState, menu::idle);
    EXPECT_TRUE(active("mainPanel"));
    EXPECT_TRUE(active("levelChooser"));
    EXPECT_FALSE(active("pickLevel"));
    EXPECT_FALSE(active("ShopCanvas"));
    EXPECT_TRUE(sounds().empty());
}

}  // namespace
}  // namespace menus::test
