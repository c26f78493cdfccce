// The controller's switches: help, sound, opening and closing the shop, and the maker's web page.
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "menus_fixture.h"
#include "platform/browser.h"

namespace menus::test {
namespace {

class Switches : public MenusTest {
protected:
    // Sets the request directly instead of going through the chooser, then empties the sound
    // record so that tests can compare it exactly.
    void startGame(int game) {
        menu::whichGame = game;
        menu::level = 1;
        menu::gameState = menu::startRequested;
        runUntil([] { return menu::gameState == menu::playing; }, 0.5);
        sounds();
    }
    // The text and its backing are switched separately, so both must be enabled to count as shown.
    bool infoShown() { return label(object("helpInfo")).enabled() && image("infoBack").enabled(); }
    bool pictureShown() { return image("helpPicture").enabled(); }
};

TEST_F(Switches, HelpOnTheMenusAsksToPickAGameAndStays) {
    start();
    press("helpButton");
    EXPECT_EQ(text("helpInfo"), "Pick a mini game.");
    EXPECT_TRUE(infoShown());
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSound"});
    // Far longer than the three seconds the help lasts in a game, so a timer running on the menus
    // would show up here.
    session().runFor(10.0);
    EXPECT_EQ(text("helpInfo"), "Pick a mini game.");
    EXPECT_TRUE(infoShown());
}

TEST_F(Switches, HelpInThePiranhaGameVanishesThreeSecondsAfterTheLastPress) {
    start();
    startGame(menu::piranhaGame);
    press("helpButton");
    EXPECT_EQ(text("helpInfo"), "Catch piranha, it wont bite you ... hopefully");
    EXPECT_EQ(image("helpPicture").sprite(), "help3");
    EXPECT_TRUE(pictureShown());
    EXPECT_TRUE(infoShown());
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSound"});

    // The second press comes at 2.0 s. At 2.0 + 2.9 = 4.9 s the help must still be up, although
    // the first press alone would have ended it at 3 s; another 0.2 s makes 3.1 s since the second
    // press, and it is gone.
    session().runFor(2.0);
    press("helpButton");  // the 3 seconds start afresh
    session().runFor(2.9);
    // If the game had ended by now, the help could have changed for that reason, and the timing
    // checks would prove nothing.
    ASSERT_EQ(menu::gameState, menu::playing);
    EXPECT_TRUE(pictureShown());
    EXPECT_TRUE(infoShown());
    session().runFor(0.2);
    EXPECT_FALSE(pictureShown());
    EXPECT_FALSE(infoShown());
    EXPECT_EQ(menu::gameState, menu::playing);
}

TEST_F(Switches, HelpInAFreeSwimShowsTheTextAlone) {
    start();
    startGame(menu::freeSwim);
    press("helpButton");
    EXPECT_EQ(text("helpInfo"), "Tilt or touch to swim");
    EXPECT_TRUE(infoShown());
    EXPECT_FALSE(pictureShown());
}

TEST_F(Switches, TheFirstSoundPressMutesSilentlyAndTheSecondRestoresWithAClick) {
    start();
    auto& audio = session().audio();
    ASSERT_EQ(audio.masterVolume(), 1.0f);
    press("soundButton");
    // Read with no frame in between: the volume switches at the press and does not fade.
    EXPECT_EQ(audio.masterVolume(), 0.0f);
    EXPECT_EQ(image("soundButton").sprite(), "soundOff");
    EXPECT_TRUE(sounds().empty());
    press("soundButton");
    EXPECT_EQ(audio.masterVolume(), 1.0f);
    EXPECT_EQ(image("soundButton").sprite(), "soundOn");
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSound"});
}

TEST_F(Switches, ClosingTheShopStoresTheCoinsEvenWithNothingBought) {
    start();
    press("shopButton");
    EXPECT_TRUE(active("ShopCanvas"));
    EXPECT_TRUE(active("mainPanel"));
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSound"});
    // Lets the shop's start step run before it is closed again.
    session().frame();
    press("closeShop");
    EXPECT_FALSE(active("ShopCanvas"));
    EXPECT_EQ(stored("Coins"), 250);
}

struct WebPageCase {
    // Pasted unescaped into the JSON text of the settings file, so it must hold no quote or
    // backslash.
    const char* setting;
    bool opened;
};

// A fixture of its own, because tests run once per value need the parameter interface beside the
// menus' helpers.
class WebPage : public MenusTest, public ::testing::WithParamInterface<WebPageCase> {};

TEST_P(WebPage, OnlyHttpAndHttpsAddressesAreOpened) {
    start(std::nullopt, std::string(R"({"webPage": ")") + GetParam().setting + "\"}");
    std::vector<std::string> lines;
    // The observer writes to a local vector, so it is taken off again before any check can leave
    // the test. Being set just around the press, it hears nothing from the start, which lets a
    // refusal be counted as exactly one line.
    cw::setLogObserver([&lines](const std::string& line) { lines.push_back(line); });
    press("wwwButton");
    cw::setLogObserver({});
    const auto& opened = session().recordingBrowser()->opened();
    if (GetParam().opened) {
        // One entry, equal to the setting: the page is opened once and its address is passed on
        // unaltered.
        EXPECT_EQ(opened, std::vector<std::string>{GetParam().setting});
    } else {
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
    }
}

// Each refused value has a scheme other than http or https, so the choice turns on the scheme.
INSTANTIATE_TEST_SUITE_P(Settings, WebPage,
                         ::testing::Values(WebPageCase{"https://www.coralwick.com/", true},
                                           WebPageCase{"http://example.org/games", true},
                                           WebPageCase{"file:///etc/passwd", false},
                                           WebPageCase{"javascript:alert(1)", false},
                                           WebPageCase{"ftp://example.org/", false}));

}  // namespace
}  // namespace menus::test
