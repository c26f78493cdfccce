// The key hint: under the swim instruction, on a device without a tilt sensor, and only there.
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
    // Only a reference to the real device is kept, so that device must outlive this wrapper.
    explicit TiltingDevice(cw::DeviceServices& real) : real_(real) {}
    std::string uniqueIdentifier() override { return real_.uniqueIdentifier(); }
    float screenDpi() override { return real_.screenDpi(); }
    void keepScreenAwake() override {}
    int dayOfYear() override { return real_.dayOfYear(); }
    bool hasTiltSensor() override { return true; }

private:
    cw::DeviceServices& real_;
};

class KeyHint : public MenusTest {
protected:
    void startGame(int game) {
        menu::whichGame = game;
        menu::gameState = menu::startRequested;
        runUntil([] { return menu::gameState == menu::playing; }, 0.5);
        // runUntil stops once the state reads playing; one more frame gives the per-frame code a
        // pass before a test reads the labels.
        session().frame();
    }
    // Both halves count: an inactive object or a disabled label alone means the hint is hidden.
    bool hintShown() { return active("keyHint") && label(object("keyHint")).enabled(); }
};

TEST_F(KeyHint, NamesTheKeysUnderTheSwimInstructionWhileItShows) {
    start();
    EXPECT_FALSE(hintShown()) << "the title shows no instruction";
    startGame(menu::freeSwim);
    ASSERT_EQ(text("helpInfo"), keyHint::swimInstruction);
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(text("keyHint"), keyHint::keysText);
    // Nothing is pressed during these 3.1 s, so the instruction runs out by itself and the hint
    // has to go with it.
    session().runFor(3.1);
    EXPECT_FALSE(hintShown()) << "it goes with the instruction";
    press("helpButton");
    session().frame();
    EXPECT_TRUE(hintShown()) << "the free swim's help is the same instruction";
}

TEST_F(KeyHint, OtherInstructionsGetNoHint) {
    start();
    startGame(menu::bubblesGame);
    EXPECT_FALSE(hintShown()) << text("helpInfo");
}

TEST_F(KeyHint, ADeviceThatTiltsGetsNoHint) {
    start();
    TiltingDevice phone(session().device());
    gameContext().device = &phone;
    startGame(menu::freeSwim);
    EXPECT_EQ(text("helpInfo"), keyHint::swimInstruction);
    EXPECT_FALSE(hintShown());
    // The phone dies with this test body while the fixture still holds the session, so the pointer
    // has to go back first. The checks above are EXPECTs because a failed ASSERT would return
    // before this line.
    gameContext().device = &session().device();
}

}  // namespace
}  // namespace menus::test
