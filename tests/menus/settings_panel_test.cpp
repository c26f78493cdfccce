// The settings panel on the title screen: opened by a finger or the keys, closed by its button, the
// back key and Escape, out of reach in a game; the quit question; the volume and the sound switch; the
// edges' smoothing.
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/widgets/screen_rect.h"
#include "engine/widgets/slider.h"
#include "menus_fixture.h"
#include "platform/player_options.h"
#include "ui/settings_panel.h"

namespace menus::test {
namespace {

class SettingsPanel : public MenusTest {
protected:
    settingsPanel& panel() { return *object("settingsCanvas").get<settingsPanel>(); }
    cw::Input& input() { return engine().input(); }
    // Escape as the window's keyboard sends it: the back key and the cancel key in one frame.
    void escape() {
        input().pressBack();
        input().queueNavigation(cw::NavigationKey::cancel);
        session().frame();
    }
    void back() {
        input().pressBack();
        session().frame();
    }
    void open() {
        press("settingsButton");
        session().frame();
        ASSERT_TRUE(panel().isOpen());
    }
    float volume() { return session().audio().masterVolume(); }
    // Whether `o` is the object named `name` or inside it.
    static bool within(const cw::GameObject* o, const std::string& name) {
        for (; o; o = o->parent())
            if (o->name() == name) return true;
        return false;
    }
};

TEST_F(SettingsPanel, OpensFromItsButtonOrTheKeysAndClosesByButtonBackOrEscape) {
    start();
    EXPECT_FALSE(panel().isOpen());
    open();
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSound"});
    const cw::Vec2 shopAt = object("shopButton").get<cw::ScreenRect>()->rect().center();
    EXPECT_TRUE(within(session().ui().hitTest(shopAt), "settings")) << "the menus lie under the panel";
    press("settingsClose");
    EXPECT_FALSE(panel().isOpen());

    open();
    back();
    EXPECT_FALSE(panel().isOpen());
    EXPECT_FALSE(panel().questionOpen()) << "the back key that closed the panel goes no further";

    open();
    escape();
    EXPECT_FALSE(panel().isOpen());
    EXPECT_FALSE(panel().questionOpen());

    // The keys alone: the focus goes round to the settings button, which opens the panel.
    for (int i = 0; i < 40 && (!session().ui().selected() || session().ui().selected()->name() != "settingsButton");
         ++i) {
        input().queueNavigation(cw::NavigationKey::next);
        session().frame();
    }
    ASSERT_TRUE(session().ui().selected());
    ASSERT_EQ(session().ui().selected()->name(), "settingsButton");
    input().queueNavigation(cw::NavigationKey::press);
    session().frame();
    EXPECT_TRUE(panel().isOpen());
    for (int i = 0; i < 20; ++i) {
        input().queueNavigation(cw::NavigationKey::next);
        session().frame();
        ASSERT_TRUE(within(session().ui().selected(), "settings")) << "the focus stays inside the panel";
    }
}

TEST_F(SettingsPanel, IsOutOfReachInAGame) {
    start();
    startGame(menu::freeSwim);
    EXPECT_FALSE(active("settingsButton"));
    panel().openSettings();  // as a stray binding would
    EXPECT_FALSE(panel().isOpen());
    back();
    EXPECT_FALSE(panel().questionOpen()) << "the back key leaves the game; it asks nothing";
    EXPECT_NE(menu::gameState, menu::playing);
}

TEST_F(SettingsPanel, TheBackKeyOnTheTitleAsksWhetherToQuit) {
    start();
    escape();
    ASSERT_TRUE(panel().questionOpen());
    EXPECT_EQ(text("quitText"), "Quit Coralwick?");
    escape();
    EXPECT_FALSE(panel().questionOpen()) << "Escape is No";
    EXPECT_FALSE(session().quitAsked());

    press("shopButton");
    back();
    EXPECT_FALSE(panel().questionOpen()) << "the back key closed the shop";
    open();
    press("quitButton");
    ASSERT_TRUE(panel().questionOpen());
    press("quitYes");
    EXPECT_TRUE(session().quitAsked());

    // A page has nothing to quit: no question, no quit button, no keys.
    session().setDesktopControls(nullptr);
    session().restart();
    session().frame();
    escape();
    EXPECT_FALSE(panel().questionOpen());
    open();
    EXPECT_FALSE(active("quitButton"));
    EXPECT_FALSE(active("keysColumn"));
    EXPECT_TRUE(active("volumeTrack"));
    EXPECT_TRUE(active("languageButton"));
}

TEST_F(SettingsPanel, TheVolumeIsTheLevelTheSoundSwitchTurnsBackOn) {
    start();
    open();
    for (int i = 0; i < 5; ++i) press("volumeDown");
    EXPECT_FLOAT_EQ(volume(), 0.5f);
    press("settingsClose");

    sounds();
    press("soundButton");
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    EXPECT_EQ(image("soundButton").sprite(), "soundOff");
    EXPECT_TRUE(sounds().empty()) << "muting plays no click";
    open();
    press("volumeUp");  // chosen while muted: heard when the switch is on again
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    press("settingsClose");
    sounds();
    press("soundButton");
    EXPECT_FLOAT_EQ(volume(), 0.6f);
    EXPECT_EQ(image("soundButton").sprite(), "soundOn");
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSound"});

    session().restart();
    session().frame();
    EXPECT_FLOAT_EQ(volume(), 0.6f) << "a new run starts at the chosen level";
    EXPECT_FLOAT_EQ(cw::loadPlayerOptions(session().dataFolder().files()).volume, 0.6f);

    // A finger on the track sets the level where it is, and follows a drag.
    open();
    const cw::Rect track = object("volumeTrack").get<cw::ScreenRect>()->rect();
    const auto at = [&](float along) { return cw::Vec2(track.min.x + along * track.width(), track.center().y); };
    input().queuePointer({cw::PointerPhase::down, at(0.25f)});
    session().frame();
    EXPECT_FLOAT_EQ(volume(), 0.25f);
    input().queuePointer({cw::PointerPhase::drag, at(0.9f)});
    input().queuePointer({cw::PointerPhase::drag, at(1.4f)});
    input().queuePointer({cw::PointerPhase::up, at(1.4f)});
    session().frame();
    EXPECT_FLOAT_EQ(volume(), 1.0f) << "past the end is full";
    EXPECT_FLOAT_EQ(object("volumeBar").get<cw::Slider>()->value(), 1.0f);
}

TEST_F(SettingsPanel, TheEdgesRowSwitchesSmoothEdgesAndKeepsTheChoice) {
    start();
    ASSERT_TRUE(session().smoothEdges()) << "smooth by default";
    open();
    EXPECT_EQ(text("edgesButtonText"), "Smooth");
    press("edgesButton");
    session().frame();
    EXPECT_EQ(text("edgesButtonText"), "Sharp");
    EXPECT_FALSE(session().smoothEdges()) << "the console's screenshots are drawn sharp from now on";
    EXPECT_FALSE(cw::loadPlayerOptions(session().dataFolder().files()).smoothEdges);
    session().restart();
    session().frame();
    EXPECT_FALSE(session().smoothEdges()) << "a new run keeps the choice";
    open();
    press("edgesButton");
    session().frame();
    EXPECT_EQ(text("edgesButtonText"), "Smooth");
    EXPECT_TRUE(cw::loadPlayerOptions(session().dataFolder().files()).smoothEdges);
}

}  // namespace
}  // namespace menus::test
