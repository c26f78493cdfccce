#pragma once
// The real game, headless, for the menus' tests: a GameSession on a fresh data folder of its own with
// a fixed seed, device identifier and day. Time moves only by the frames a test runs (1/60 s each).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/audio/recording_backend.h"
#include "engine/core/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_system.h"
#include "game/menu.h"

namespace menus::test {

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dataDir_ = std::filesystem::path(::testing::TempDir()) / ("coralwick_menus_" + name);
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }
    void TearDown() override {
        session_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Starts the game and runs its first frame (every start step). `settings`: a settings file's text.
    void start(std::optional<float> dpi = std::nullopt, const std::string& settings = "") {
        SessionOptions options;
        options.seed = 5;
        options.dataDir = dataDir_;
        options.deviceId = "menus-device";
        options.dayOfYear = 100;
        options.dpi = dpi;
        if (!settings.empty()) {
            const auto file = dataDir_ / "menus_settings.json";
            FILE* out = std::fopen(file.c_str(), "w");
            std::fputs(settings.c_str(), out);
            std::fclose(out);
            options.settingsFile = file;
        }
        session_ = std::make_unique<GameSession>(options);
        session_->frame();
        sounds();
    }

    GameSession& session() { return *session_; }
    cw::Engine& engine() { return session_->engine(); }
    cw::Scene& scene() { return session_->engine().scene(); }
    cw::GameObject& object(const std::string& name) {
        cw::GameObject* found = scene().inspectByName(name);
        if (!found) throw std::runtime_error("no object named " + name);
        return *found;
    }
    cw::TextLabel& label(cw::GameObject& o) { return *o.get<cw::TextLabel>(); }
    const std::string& text(const std::string& name) { return label(object(name)).text(); }
    cw::Image& image(const std::string& name) { return *object(name).get<cw::Image>(); }
    bool active(const std::string& name) { return object(name).activeInHierarchy(); }

    // The children of `parent` that are live and active, in order.
    std::vector<cw::GameObject*> entries(const std::string& parent) {
        std::vector<cw::GameObject*> found;
        for (const auto& child : object(parent).children())
            if (!child->destroyed() && child->activeSelf()) found.push_back(child.get());
        return found;
    }
    // Presses as a finger would; fails the test when the object cannot be pressed.
    void press(cw::GameObject& o) { ASSERT_TRUE(session_->ui().press(o)) << o.name(); }
    void press(const std::string& name) { ASSERT_TRUE(session_->click(name)) << name; }

    // The clips played since the last call, by field name.
    std::vector<std::string> sounds() { return session_->recordingAudio()->takeRecorded(); }
    std::optional<int> stored(const std::string& key) { return session_->storedValue(key); }

    // Runs frames until `done` holds, for at most `seconds` of game time; fails when it never does.
    template <class Done>
    void runUntil(Done done, double seconds) {
        const double end = engine().clock().realTime() + seconds;
        while (!done() && engine().clock().realTime() < end) session_->frame();
        ASSERT_TRUE(done()) << "not reached within " << seconds << " s";
    }
    // Runs frames until at least one fixed step (0.02 s of game time) has run.
    void runOneFixedStep() { session_->frames(2); }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<GameSession> session_;
};

}  // namespace menus::test
