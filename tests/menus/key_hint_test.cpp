// The key hints on a device without a tilt sensor: the swim keys under every game's instruction, the menu
// keys under the menus' help, how to resume under the pause label; and the tank dimmed while paused.
#include <gtest/gtest.h>

#include "game/game_context.h"
#include "menus_fixture.h"
#include "platform/device_services.h"
#include "ui/key_hint.h"

namespace menus::test {
namespace {

// A phone's device as far as the hint cares: it has an accelerometer.
class TiltingDevice : public cw::DeviceServices {
public:
    // Only borrows the real device, which must outlive this one; most questions are passed on to
    // it.
    explicit TiltingDevice(cw::DeviceServices& real) : real_(real) {}
    std::string uniqueIdentifier() override { return real_.uniqueIdentifier(); }
    float screenDpi() override { return real_.screenDpi(); }
    void keepScreenAwake() override {}
    int dayOfYear() override { return real_.dayOfYear(); }
    // The answer that sets this device apart from the one it wraps, and the reason no key hint is
    // expected.
    bool hasTiltSensor() override { return true; }

private:
    cw::DeviceServices& real_;
};

class KeyHint : public MenusTest {
protected:
    // Asks for a game through the menu's shared state, as a press on its entry would, and waits
    // for play to begin. The frame after that lets the checks see a whole frame of the game in
    // play.
    void startGame(int game) {
        menu::whichGame = game;
        menu::gameState = menu::startRequested;
        runUntil([] { return menu::gameState == menu::playing; }, 0.5);
        session().frame();
    }
    // Both parts are needed: the object can be active while its label is switched off, and a label
    // that is on shows nothing under an inactive parent.
    bool hintShown() { return active("keyHint") && label(object("keyHint")).enabled(); }
};

// All six games run one after another in the same session, so each round has to end back on the
// title before the next can start.
TEST_F(KeyHint, NamesTheSwimKeysUnderEveryGamesInstructionWhileItShows) {
    start();
    EXPECT_FALSE(hintShown()) << "the title shows no instruction";
    for (int game : {menu::freeSwim, menu::bubblesGame, menu::cleanGlass, menu::piranhaGame, menu::hoopsGame,
                     menu::gemsGame}) {
        SCOPED_TRACE(game);
        startGame(game);
        EXPECT_TRUE(hintShown()) << text("helpInfo");
        EXPECT_EQ(text("keyHint"), keyHint::swimKeys);
        // Long enough for the instruction shown at the start to have gone; the hint must not
        // outlast it.
        session().runFor(3.1);
        EXPECT_FALSE(hintShown()) << "it goes with the instruction";
        press("helpButton");
        session().frame();
        EXPECT_TRUE(hintShown()) << "the help shows the instruction again";
        EXPECT_EQ(image("helpButton").sprite(), "ui/help") << "the help button keeps its picture";
        press("backOutOfGame");
        session().frame();
        EXPECT_FALSE(hintShown()) << "the menus' title gets none";
    }
}

TEST_F(KeyHint, TheHelpOnTheMenusNamesTheMenuKeys) {
    start();
    press("helpButton");
    session().frame();
    // The hint's text is only worth checking if the help really shows the menus' own text, so a
    // different one stops the test.
    ASSERT_EQ(text("helpInfo"), keyHint::menusHelp);
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(text("keyHint"), keyHint::menuKeys);
}

TEST_F(KeyHint, PausedGamesSayHowToResumeUnderThePauseLabelOverADimmedTank) {
    start();
    startGame(menu::piranhaGame);
    // These look the objects up anew on each call, so they give the state at that moment and not
    // the one at the start of the test.
    auto resumeShown = [&] { return label(object("resumeKeys")).enabled(); };
    auto dimmed = [&] { return image("pauseShade").enabled(); };
    EXPECT_FALSE(resumeShown());
    EXPECT_FALSE(dimmed());
    press("pause");
    session().frame();
    EXPECT_TRUE(resumeShown());
    EXPECT_EQ(text("resumeKeys"), keyHint::resumeKeys);
    EXPECT_EQ(text("pause"), "pause") << "the label stays as it is";
    EXPECT_TRUE(dimmed());
    press("pause");
    session().frame();
    EXPECT_FALSE(resumeShown());
    EXPECT_FALSE(dimmed());
    // Pauses again and leaves without unpausing, the path on which the shade and the resume keys
    // could be left behind on the title.
    press("pause");
    press("backOutOfGame");
    session().frame();
    EXPECT_FALSE(resumeShown()) << "leaving a paused game ends the pause";
    EXPECT_FALSE(dimmed());
}

TEST_F(KeyHint, ADeviceThatTiltsGetsNoHint) {
    start();
    TiltingDevice phone(session().device());
    // Must be set before the game starts, so that the instruction and the hint are chosen for a
    // device that tilts.
    gameContext().device = &phone;
    startGame(menu::freeSwim);
    EXPECT_EQ(text("helpInfo"), "Tilt or touch to swim");
    EXPECT_FALSE(hintShown());
    press("pause");
    session().frame();
    EXPECT_FALSE(label(object("resumeKeys")).enabled());
    EXPECT_TRUE(image("pauseShade").enabled()) << "the tank is dimmed on every device";
    // The context holds a plain pointer to the local phone, so the real device has to be put back
    // before the phone goes out of scope; the session lives on after this body.
    gameContext().device = &session().device();
}

}  // namespace
}  // namespace menus::test
