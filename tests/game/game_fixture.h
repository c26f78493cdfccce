#pragma once
// The real game, headless, for the controller's tests: a GameSession on a fresh data folder of its own,
// with a fixed seed, device identifier and day, so every run sees the same tank. Time moves only by
// the frames the test runs (1/60 s each); runFor advances game time by whole frames.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/audio/recording_backend.h"
#include "engine/core/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/menu.h"
#include "platform/ads_house.h"

namespace game::test {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps runs of the suite in several build folders apart.
        dataDir_ = std::filesystem::path(::testing::TempDir()) /
                   ("coralwick_game_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }
    void TearDown() override {
        session_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Starts the game and runs its first frame (the start step). `settings`: a settings file's text.
    void start(const std::string& settings = "") {
        SessionOptions options;
        options.seed = 11;
        options.dataDir = dataDir_;
        options.deviceId = "device-under-test";
        options.dayOfYear = 100;
        if (!settings.empty()) {
            const auto file = dataDir_ / "test_settings.json";
            FILE* out = std::fopen(file.c_str(), "w");
            std::fputs(settings.c_str(), out);
            std::fclose(out);
            options.settingsFile = file;
        }
        session_ = std::make_unique<GameSession>(options);
        session_->frame();
        sounds();  // nothing played before the first game counts
    }

    GameSession& session() { return *session_; }
    menu& controller() { return *session_->controller(); }
    cw::Engine& engine() { return session_->engine(); }
    cw::Scene& scene() { return session_->engine().scene(); }
    cw::GameObject& object(const std::string& name) {
        cw::GameObject* found = scene().inspectByName(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    const std::string& text(const std::string& name) { return object(name).get<cw::TextLabel>()->text(); }
    bool labelShown(const std::string& name) { return object(name).get<cw::TextLabel>()->enabled(); }
    cw::Slider& timer() { return *object("swimTimer").get<cw::Slider>(); }
    std::size_t count(const char* tag) { return scene().countByTag(tag); }
    // The clips played since the last call, by field name.
    std::vector<std::string> sounds() { return session_->recordingAudio()->takeRecorded(); }

    // Asks for a game as the level chooser does, then runs the frames up to and including startGame.
    void startGame(int game, int level = 1) {
        menu::whichGame = game;
        menu::level = level;
        menu::gameState = menu::startRequested;
        session_->frame();  // the request is taken
        runUntil([] { return menu::gameState == menu::playing; }, 0.5);
    }
    // Runs frames until `done` holds, for at most `seconds`; fails the test when it never does.
    template <class Done>
    void runUntil(Done done, double seconds) {
        const double end = engine().clock().realTime() + seconds;
        while (!done() && engine().clock().realTime() < end) session_->frame();
        ASSERT_TRUE(done()) << "not reached within " << seconds << " s";
    }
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

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<GameSession> session_;
};

}  // namespace game::test
