#pragma once
// The real game, headless, for the controller's tests (see tests/support/session_fixture.h), with the
// game's own checks: labels shown, the swim timer, a game check run, a result shown.
#include <string>

#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "platform/ads_house.h"
#include "tests/support/session_fixture.h"

namespace game::test {

class GameTest : public cw::test::SessionTest {
protected:
    GameTest() : SessionTest("game") {}

    // Starts the game and runs its first frame (the start step). `settings`: a settings file's text.
    void start(const std::string& settings = "") {
        SessionOptions options = sessionOptions(11, "device-under-test");
        if (!settings.empty()) options.settingsFile = writeDataFile("test_settings.json", settings);
        startSession(options);
    }

    bool labelShown(const std::string& name) { return object(name).get<cw::TextLabel>()->enabled(); }
    cw::Slider& timer() { return *object("swimTimer").get<cw::Slider>(); }
    // Runs frames until the next game check of a game in play has run: each one moves the counter
    // of the playing coin on.
    void runOneCheck() {
        const int before = controller().addCoin;
        runUntil([&] { return controller().addCoin != before; }, 1.5);
    }
    // Runs frames until the game check has shown a result (the state returns to idle).
    void runUntilResult() {
        runUntil([] { return menu::gameState == menu::idle; }, 2.5);
    }
};

}  // namespace game::test
