// What each game puts into the tank at its start, and the timer it runs.
#include <cmath>
#include <optional>

#include "game/saved_keys.h"
#include "game/saved_state.h"
#include "game_fixture.h"

namespace game::test {
namespace {

// Each row of the table names a game, a level and what the tank must hold right after the start,
// counted by tag. One parameterized test plays every row through the fixture's startGame and also
// checks the ranges in which splats, gems and hoops are placed. The separate tests cover what a
// single start cannot show: exact hoop spacing, what is cleared between two games, and bought
// goods rebuilt from the store at each start.
struct Population {
    int game;
    int level;
    std::size_t fish, piranhas, splats, hoops, gems;
    std::optional<float> timer;  // seconds, none when the game is untimed
    const char* instruction;
};

class PopulationTest : public GameTest, public ::testing::WithParamInterface<Population> {};

TEST_P(PopulationTest, GameStartFillsTheTankForItsGameAndLevel) {
    const Population& p = GetParam();
    start();
    startGame(p.game, p.level);
    EXPECT_EQ(count("fish"), p.fish);
    EXPECT_EQ(count("piranha"), p.piranhas);
    EXPECT_EQ(count("splat"), p.splats);
    EXPECT_EQ(count("hoop"), p.hoops);
    EXPECT_EQ(count("gem"), p.gems);
    EXPECT_EQ(text("helpInfo"), p.instruction);
    EXPECT_EQ(object("swimTimer").active(), p.timer.has_value());
    if (p.timer) {
        EXPECT_EQ(timer().maxValue(), *p.timer);
        EXPECT_EQ(timer().value(), *p.timer);
    }
    EXPECT_EQ(object("sponge").active(), p.game == menu::cleanGlass);

    // These loops run for every row and simply find nothing in games without the creature. Splats
    // sit on whole coordinates in one plane, 90 columns (-45 to 44) by 30 rows (5 to 34).
    for (cw::GameObject* splat : scene().findAllByTag("splat")) {
        const cw::Vec3 at = splat->position();
        EXPECT_FLOAT_EQ(at.z, 24.2f);
        EXPECT_EQ(at.x, std::round(at.x));
        EXPECT_EQ(at.y, std::round(at.y));
        EXPECT_TRUE(at.x >= -45 && at.x <= 44 && at.y >= 5 && at.y <= 34) << at.x << " " << at.y;
    }
    for (cw::GameObject* gem : scene().findAllByTag("gem")) {
        const float y = gem->position().y;
        EXPECT_EQ(y, std::round(y));
        EXPECT_TRUE(y >= 50 && y <= 69) << y;
    }
    if (p.game == menu::hoopsGame) {
        // One hoop more than the level: level 2 gives 3, the same as the number placed, since the
        // game is won when this count reaches 0.
        EXPECT_EQ(menu::hoopsToDo, p.level + 1);
        for (cw::GameObject* hoop : scene().findAllByTag("hoop")) {
            const float z = std::abs(hoop->position().z);
            EXPECT_TRUE(z >= 8 && z <= 17) << hoop->position().z;
        }
    }
}

// Splats come five to a level (3 gives 15, 5 gives 25). The neighbouring levels mark where the
// timer sets in: glass is untimed at 3, has 120 s at 4 and 90 s at 5; hoops is untimed at 2 and
// has 120 s at 3.
INSTANTIATE_TEST_SUITE_P(
    EveryGame, PopulationTest,
    ::testing::Values(Population{0, 1, 20, 0, 0, 0, 0, std::nullopt, "Tilt or touch to swim"},
                      Population{1, 1, 20, 0, 0, 0, 0, std::nullopt, "Turn on the Bubbles"},
                      Population{2, 3, 10, 0, 15, 0, 0, std::nullopt, "clean glass"},
                      Population{2, 4, 10, 0, 20, 0, 0, 120.0f, "clean glass"},
                      Population{2, 5, 10, 0, 25, 0, 0, 90.0f, "clean glass"},
                      Population{3, 2, 30, 2, 0, 0, 0, std::nullopt, "Catch Piranha fish"},
                      Population{4, 2, 20, 0, 0, 3, 0, std::nullopt, "swim through hoops"},
                      Population{4, 3, 20, 0, 0, 4, 0, 120.0f, "swim through hoops"},
                      Population{5, 1, 30, 0, 0, 0, 5, 60.0f, "Catch the Gems"}));

TEST_F(GameTest, HoopsSpreadEvenlyAlongTheTank) {
    start();
    // The values fit a length of 98 centred on 0 and cut into one more gap than there are hoops: 2
    // hoops give 98 / 3 = 32.667, so the first is at -49 + 32.667 = -16.333; 6 hoops give 98 / 7 =
    // 14 and start at -35.
    for (auto [level, expected] : {std::pair{1, std::vector<float>{-16.333f, 16.333f}},
                                   std::pair{5, std::vector<float>{-35, -21, -7, 7, 21, 35}}}) {
        startGame(menu::hoopsGame, level);
        std::vector<cw::GameObject*> hoops = scene().findAllByTag("hoop");
        // In the second round this also proves that the first round's two hoops are gone, or 8
        // would be found.
        ASSERT_EQ(hoops.size(), expected.size());
        for (std::size_t i = 0; i < hoops.size(); ++i) EXPECT_NEAR(hoops[i]->position().x, expected[i], 1e-3f);
        ASSERT_TRUE(session().click("backOutOfGame"));
    }
}

TEST_F(GameTest, NextGameClearsTheLastOnesCreaturesButNotItsGems) {
    start();
    startGame(menu::gemsGame);
    const std::size_t gems = count("gem");
    ASSERT_TRUE(session().click("backOutOfGame"));
    startGame(menu::cleanGlass, 1);
    // The gems game had 30 fish, so exactly 10 means the old ones were removed and not added to.
    EXPECT_EQ(count("fish"), 10u);
    EXPECT_EQ(count("splat"), 5u);
    EXPECT_GE(count("gem"), 1u) << "gems are left to their own end";
    EXPECT_LE(count("gem"), gems);
}

TEST_F(GameTest, BoughtGoodsArePlacedFromTheStoreUnderTheBoughtBoxKeepingTheirPlacement) {
    start();
    // Three crabs and a castle owned, stored as the shop stores a purchase.
    storeValues({{savedKeys::itemKey(0), 3}, {savedKeys::itemKey(13), 1}});
    cw::GameObject& box = object("boughtBox");
    // A moved and doubled box shows whether it shifts the goods: taken as relative to it, the
    // castle's (0, 5.1, -13) would end up at (5, 15.2, -21).
    box.setPosition({5.0f, 5.0f, 5.0f});
    box.setLocalScale(cw::Vec3(2.0f));
    // The second start must replace the goods of the first, not add four more.
    for (int round = 0; round < 2; ++round) {
        startGame(menu::freeSwim);
        std::vector<std::string> names;
        // Goods already destroyed can still be listed among the children, so they are passed over.
        for (const auto& good : box.children())
            if (!good->destroyed()) names.push_back(good->name());
        EXPECT_EQ(names, (std::vector<std::string>{"crab(Clone)", "crab(Clone)", "crab(Clone)", "castle(Clone)"}));
        cw::GameObject* castle = box.child("castle(Clone)");
        ASSERT_NE(castle, nullptr);
        EXPECT_NEAR(glm::distance(castle->position(), cw::Vec3(0.0f, 5.1f, -13.0f)), 0.0f, 1e-4f);
        EXPECT_NEAR(castle->scale().x, 3.5f, 1e-4f);
    }
}

}  // namespace
}  // namespace game::test
