// The goods shop: the list built one entry at a time, the confirmation panel's faces, purchases and
// what reaches the disk, and the back key.
#include <array>
#include <string>

#include "engine/widgets/text_label.h"
#include "menus_fixture.h"
#include "platform/ads_house.h"
#include "ui/item_data.h"
#include "ui/shop_panel.h"

namespace menus::test {
namespace {

// One shop entry as it should be built; max is how many of the good may be owned.
struct ExpectedGood {
    const char* title;
    const char* description;
    const char* picture;
    int price;
    int max;
};

// A row's position is the item's number. The same number indexes goodsBought and ends the key of
// the stored count, so the puffer fish in row 2 is saved as "item2".
const std::array<ExpectedGood, 17> expectedGoods{{
    {"Cute Crab", "The crab scuttles around the bottom of the tank", "goods/crabPic", 100, 10},
    {"ClownFish", "Here's a little fish called, Bob. Not Nemo", "goods/nemoPic", 100, 10},
    {"Puffer Fish", "Watch him grow when he's scared", "goods/pufferPic", 250, 10},
    {"Stingray", "It will paralzye piranha for a short while", "goods/stingrayPic", 600, 10},
    {"Gold Pearl", "The mythical golden peal of Atlantis", "goods/pearlPic", 500, 10},
    {"Fine Oak Bridge", "Swim under and around the oak bridge", "goods/bridgePic", 2500, 1},
    {"Pirate Treasure", "The pirate treasure chest, loaded with loot", "goods/chestPic", 1200, 10},
    {"Rock Lobster", "Grab this tasty lobster, he's hot", "goods/lobsterPic", 600, 10},
    {"Roman Ruins", "Ancient Roman Ruins, looks great in any tank", "goods/ruinsPic", 5000, 1},
    {"Sea Horse", "Lovable SeaHorse, Very special and very rare", "goods/seahorsePic", 5000, 10},
    {"Squid", "Sammy the Squid", "goods/squidPic", 1300, 10},
    {"Baby Octopus", "All she wants is a cuddle", "goods/octopusPic", 1800, 10},
    {"Jelly Fish", "Pretty jelly fish", "goods/jellyfishPic", 800, 10},
    {"Fairy Castle", "Swim through the enchanted fairy castle", "goods/castlePic", 25000, 1},
    {"Pretty Stones", "Colorful wishing stones", "goods/stonesPic", 3000, 10},
    {"Yellow Sub", "climb aboard the yellow submarine", "goods/subPic", 12000, 2},
    {"Starfish", "She'll help clean the tank", "goods/starfishPic", 2800, 10},
}};

// Positions in the table above, for the goods the tests buy.
constexpr int crab = 0, puffer = 2, castle = 13;
const cw::Vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
const cw::Vec4 white{1.0f};

class Shop : public MenusTest {
protected:
    // Opens the shop from the main panel; its start step builds the first entry in the next frame.
    void openShop() {
        press("shopButton");
        session().frame();
        // Drops the click of the shop button, so that a test sees only the sounds of its own
        // presses.
        sounds();
    }
    void openShopAndWaitForTheList() {
        openShop();
        session().runFor(4.0);
        // Tests that reach for a late entry need the full list. This ASSERT ends the helper, not
        // the test that called it.
        ASSERT_EQ(entries("shop content panel").size(), 17u);
    }
    // Entries come into being one by one, so a number that has not been built yet throws from
    // at().
    cw::GameObject& item(int n) { return *entries("shop content panel").at(static_cast<std::size_t>(n)); }
    const std::string& part(int n, const char* child) { return label(*item(n).child(child)).text(); }
    itemData& data(int n) { return *item(n).get<itemData>(); }
    const std::string& titleLine() { return text("itemToBuy"); }
    const std::string& secondLine() { return text("info"); }
    // Which of Yes, No and Back are offered.
    std::array<bool, 3> answers() {
        return {active("confirmYes"), active("confirmNo"), active("confirmBack")};
    }
    // Presses through without looking at the outcome. The caller must see to it that there are
    // enough coins and that the limit is not reached, since otherwise Yes buys nothing or is not
    // offered. The click and the purchase sound stay in the record.
    void buy(int n) {
        press(item(n));
        press("confirmYes");
    }
};

TEST_F(Shop, AllSeventeenGoodsArePresentFourSecondsAfterTheShopStarts) {
    start();
    openShop();
    // A single frame has run since the shop opened, so just the first entry exists.
    EXPECT_EQ(entries("shop content panel").size(), 1u);
    session().runFor(4.0);
    ASSERT_EQ(entries("shop content panel").size(), 17u);
    for (int n = 0; n < 17; ++n) {
        SCOPED_TRACE("item " + std::to_string(n));
        const ExpectedGood& good = expectedGoods[static_cast<std::size_t>(n)];
        EXPECT_EQ(part(n, "title"), good.title);
        EXPECT_EQ(part(n, "desc"), good.description);
        EXPECT_EQ(part(n, "price"), "Get it for " + std::to_string(good.price));
        EXPECT_EQ(item(n).child("itemPic")->get<cw::Image>()->sprite(), good.picture);
        EXPECT_EQ(data(n).itemNumber, n);
        EXPECT_EQ(data(n).price, good.price);
        EXPECT_EQ(data(n).maxAllowed, good.max);
        EXPECT_EQ(data(n).dependsOn, -1);
        EXPECT_EQ(data(n).numberWeHave, 0);
        // 250 coins on a fresh install: what costs more is greyed.
        const cw::Vec4 tint = good.price > 250 ? grey : white;
        // The comparison is strict: with 250 coins the puffer fish at 250 stays white, and the
        // pearl at 500 is grey.
        EXPECT_EQ(label(*item(n).child("price")).color(), tint);
        EXPECT_EQ(item(n).child("basket")->get<cw::Image>()->color(), tint);
    }
    EXPECT_EQ(text("youHaveCoins"), "You have 250 coins");
}

TEST_F(Shop, AnEntryAlreadyBuiltAnswersWhileLaterOnesAreStillBuilt) {
    start();
    openShop();
    session().runFor(0.5);
    const std::size_t built = entries("shop content panel").size();
    // Item 1 is pressed next, so it has to exist, while the upper bound makes sure that building
    // is still under way.
    ASSERT_GE(built, 2u);
    ASSERT_LT(built, 17u);

    press(item(1));
    EXPECT_TRUE(active("confirmPanel"));
    EXPECT_EQ(titleLine(), "Get ClownFish for 100 ?");
    EXPECT_EQ(secondLine(), "");
    EXPECT_EQ(image("pic").sprite(), "goods/nemoPic");
    EXPECT_EQ(image("pic").color(), white);
    EXPECT_EQ(answers(), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSound"});

    // A refusal is not the end of the panel: it shows its notice with no answers on offer and
    // closes by itself after about two seconds, still open at 1.9 s and gone at 2.1 s.
    press("confirmNo");
    EXPECT_EQ(secondLine(), "Not bought");
    EXPECT_EQ(answers(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(sounds(), std::vector<std::string>{"noBuySound"});
    session().runFor(1.9);
    EXPECT_TRUE(active("confirmPanel"));
    session().runFor(0.2);
    EXPECT_FALSE(active("confirmPanel"));
    EXPECT_EQ(menu::coins, 250);
    // About 0.5 + 1.9 + 0.2 = 2.6 s have passed, and the list is still short of its 17 entries.
    EXPECT_LT(entries("shop content panel").size(), 17u);
}

TEST_F(Shop, CoinsEqualToThePriceBuyAndWhatIsBoughtReachesTheDisk) {
    start();
    openShopAndWaitForTheList();
    // The case rests on the price matching the purse exactly: 250 - 250 leaves 0, so equality has
    // to count as enough.
    ASSERT_EQ(menu::coins, 250);

    press(item(puffer));
    EXPECT_EQ(titleLine(), "Get Puffer Fish for 250 ?");
    press("confirmYes");
    EXPECT_EQ(secondLine(), "You Got It !");
    EXPECT_EQ(answers(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"clickSound", "buySound"}));
    EXPECT_EQ(menu::coins, 0);
    EXPECT_EQ(data(puffer).numberWeHave, 1);
    EXPECT_EQ(shopPanel::goodsBought[puffer], 1);
    // The owned count and the coins it cost are on the disk at once, in one save.
    EXPECT_EQ(stored("item2"), 1);
    EXPECT_EQ(stored("Coins"), 0);
    EXPECT_FALSE(menu::needToSaveCoins);

    // The next frame shows the new count and re-tints every entry by price.
    session().frame();
    EXPECT_EQ(text("youHaveCoins"), "You have 0 coins");
    EXPECT_EQ(text("coins"), "coins 0");
    EXPECT_EQ(label(*item(crab).child("price")).color(), grey);
    session().runFor(2.1);
    EXPECT_FALSE(active("confirmPanel"));
}

TEST_F(Shop, APurchaseSurvivesARestartAtOnce) {
    start();
    openShopAndWaitForTheList();
    buy(crab);
    // No frame runs between the purchase and the restart, so what comes back can only be what the
    // purchase itself wrote.
    session().restart();
    session().frame();
    EXPECT_EQ(stored("item0"), 1);
    // The crab is item 0, the first entry built, so there is no need to wait for the whole list.
    openShop();
    EXPECT_EQ(shopPanel::goodsBought[crab], 1);
    EXPECT_EQ(data(crab).numberWeHave, 1);
}

TEST_F(Shop, NotEnoughCoinsIsShownAndYesThenBuysNothing) {
    start();
    openShopAndWaitForTheList();
    // One coin short of the crab's 100. The frame that follows gives the shop a pass with the new
    // total before the press.
    menu::coins = 99;
    session().frame();
    press(item(crab));
    EXPECT_EQ(titleLine(), "Not enough coins !");
    EXPECT_FLOAT_EQ(image("pic").color().a, 50.0f / 255.0f);
    EXPECT_EQ(answers(), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(sounds(), std::vector<std::string>{"notenoughcoinssound"});

    // Yes is still offered when the coins fall short, but it just closes the panel, at once and
    // without the two-second notice.
    press("confirmYes");
    EXPECT_FALSE(active("confirmPanel"));
    EXPECT_EQ(menu::coins, 99);
    EXPECT_EQ(data(crab).numberWeHave, 0);
    // No value at all, rather than a stored 0: the count was never written.
    EXPECT_EQ(stored("item0"), std::nullopt);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Shop, TheOnlyCastleOnceBoughtShowsTheLimitNotice) {
    start();
    openShopAndWaitForTheList();
    // Enough for one castle and not for two: 30000 - 25000 leaves 5000.
    menu::coins = 30000;
    buy(castle);
    EXPECT_EQ(menu::coins, 5000);
    // Waits out the notice that follows a purchase, so that the next press starts from a closed
    // panel.
    session().runFor(2.1);
    sounds();

    press(item(castle));
    EXPECT_TRUE(active("confirmPanel"));
    // With 5000 coins a second castle is out of reach as well, so this title shows that the limit
    // is judged before the price.
    EXPECT_EQ(titleLine(), "You have 1 Fairy Castle");
    EXPECT_EQ(secondLine(), "Sorry you can't buy more");
    EXPECT_EQ(answers(), (std::array<bool, 3>{false, false, true}));
    EXPECT_TRUE(sounds().empty());
    press("confirmBack");
    EXPECT_FALSE(active("confirmPanel"));
    EXPECT_EQ(menu::coins, 5000);
}

TEST_F(Shop, TheBackKeyClosesThePanelFirstAndTheShopSecondAsItsCloseButtonDoes) {
    start();
    openShopAndWaitForTheList();
    ASSERT_EQ(session().ads().bannerState(), "hidden") << "no banner over the shop";
    press(item(crab));
    // The key is acted on in the frame that follows, so each press needs a frame of its own; the
    // first one must leave the shop open.
    engine().input().pressBack();
    session().frame();
    EXPECT_FALSE(active("confirmPanel"));
    EXPECT_TRUE(active("ShopCanvas"));
    engine().input().pressBack();
    session().frame();
    EXPECT_FALSE(active("ShopCanvas"));
    EXPECT_TRUE(active("mainPanel"));
    // As the close button: the banner returns and the coins are stored (they used to be neither).
    EXPECT_EQ(session().ads().bannerState(), "shown");
    // The crab was never confirmed, so this is the untouched starting sum, stored by closing
    // alone.
    EXPECT_EQ(stored("Coins"), 250);
}

}  // namespace
}  // namespace menus::test
