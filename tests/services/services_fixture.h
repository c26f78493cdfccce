#pragma once
// The real game, headless, on a data folder of the test's own that outlives restarts, so one test can
// play several runs (and several days) on the same saved state. Time moves only by the frames the test
// runs (1/60 s each).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "engine/core/engine.h"
#include "engine/widgets/text_label.h"
#include "game/menu.h"
#include "platform/ads_house.h"

namespace services::test {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps runs of the suite in several build folders apart.
        dataDir_ = std::filesystem::path(::testing::TempDir()) /
                   ("coralwick_services_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }
    void TearDown() override {
        session_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Starts a run on `dayOfYear` (quitting the one before, as the app does) and runs its first frame.
    void start(int dayOfYear) {
        session_.reset();
        SessionOptions options;
        options.seed = 7;
        options.dataDir = dataDir_;
        options.deviceId = "services-device";
        options.dayOfYear = dayOfYear;
        session_ = std::make_unique<GameSession>(options);
        session_->frame();
    }

    GameSession& session() { return *session_; }
    menu& controller() { return *session_->controller(); }
    cw::Engine& engine() { return session_->engine(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::string& text(const std::string& name) {
        cw::GameObject* found = engine().scene().inspectByName(name);
        if (!found) ADD_FAILURE() << "no object " << name;
        static const std::string none;
        return found ? found->get<cw::TextLabel>()->text() : none;
    }
    std::string banner() { return session_->ads().bannerState(); }
    std::string interstitial() { return session_->ads().interstitialState(); }

    // Runs frames until `done` holds, for at most `seconds`; fails the test when it never does.
    template <class Done>
    void runUntil(Done done, double seconds) {
        const double end = engine().clock().realTime() + seconds;
        while (!done() && engine().clock().realTime() < end) session_->frame();
        ASSERT_TRUE(done()) << "not reached within " << seconds << " s";
    }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<GameSession> session_;
};

}  // namespace services::test
