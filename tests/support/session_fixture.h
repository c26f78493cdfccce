#pragma once
// The real game, headless, for the suites that play it: a GameSession on a fresh data folder of the
// test's own, with a fixed seed, device identifier and day, so every run sees the same tank. Time moves
// only by the frames the test runs (1/60 s each).
//
// The data folder is made in SetUp and removed, with everything in it, in TearDown after the session
// has gone. Its name holds the process id and the test's name: CTest runs the cases of a suite side by
// side, and several build folders may run the same suite at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/audio/recording_backend.h"
#include "engine/core/engine.h"
#include "engine/widgets/text_label.h"
#include "game/game_context.h"
#include "game/menu.h"
#include "platform/prefs_store.h"

namespace cw::test {

class SessionTest : public ::testing::Test {
protected:
    // `area`: part of the data folder's name, so a leftover folder tells which suite made it.
    explicit SessionTest(std::string area) : area_(std::move(area)) {}

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dataDir_ = std::filesystem::path(::testing::TempDir()) /
                   ("coralwick_" + area_ + "_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }
    void TearDown() override {
        session_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // The options of a headless run on this test's data folder.
    SessionOptions sessionOptions(std::uint64_t seed, const std::string& deviceId,
                                  int dayOfYear = 100) const {
        SessionOptions options;
        options.seed = seed;
        options.dataDir = dataDir_;
        options.deviceId = deviceId;
        options.dayOfYear = dayOfYear;
        return options;
    }
    // Writes `text` as the file `fileName` in the data folder and returns its path (for a settings file).
    std::filesystem::path writeDataFile(const std::string& fileName, const std::string& text) const {
        const auto file = dataDir_ / fileName;
        FILE* out = std::fopen(file.c_str(), "w");
        if (!out) throw std::runtime_error("cannot write " + file.string());
        std::fputs(text.c_str(), out);
        std::fclose(out);
        return file;
    }
    // Makes the session (quitting the one before, as the app does) without running a frame.
    void openSession(const SessionOptions& options) {
        session_.reset();
        session_ = std::make_unique<GameSession>(options);
    }
    // Makes the session and runs its first frame (every start step); the sounds played meanwhile are
    // dropped, so nothing played before the first game counts.
    void startSession(const SessionOptions& options) {
        openSession(options);
        session_->frame();
        sounds();
    }

    // Puts values into the running session's store and saves it, as an earlier run would have left them
    // (the game itself writes only what it has loaded).
    void storeValues(std::initializer_list<std::pair<std::string, int>> values) {
        cw::PreferencesStore* store = gameContext().prefs;
        if (!store) throw std::runtime_error("no session with a store");
        for (const auto& [key, value] : values) store->writeInt(key, value);
        if (!store->save()) throw std::runtime_error("the store could not be saved");
    }

    GameSession& session() { return *session_; }
    menu& controller() {
        menu* found = session_->controller();
        if (!found) throw std::runtime_error("the scene has no controller");
        return *found;
    }
    cw::Engine& engine() { return session_->engine(); }
    cw::Scene& scene() { return session_->engine().scene(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // The object of that name (live or not); a missing one ends the test.
    cw::GameObject& object(const std::string& name) {
        cw::GameObject* found = scene().inspectByName(name);
        if (!found) throw std::runtime_error("no object named " + name);
        return *found;
    }
    // The text of the text label on the object of that name; a missing one ends the test.
    const std::string& text(const std::string& name) {
        cw::TextLabel* label = object(name).get<cw::TextLabel>();
        if (!label) throw std::runtime_error("no text label on " + name);
        return label->text();
    }
    std::size_t count(const char* tag) { return scene().countByTag(tag); }
    // The clips played since the last call, by field name (none when a real device plays them).
    std::vector<std::string> sounds() {
        cw::RecordingAudioBackend* recording = session_->recordingAudio();
        return recording ? recording->takeRecorded() : std::vector<std::string>{};
    }

    // Runs frames until `done` holds, for at most `seconds`; `eachFrame` runs after every frame.
    // Returns whether `done` holds.
    template <class Done, class EachFrame>
    bool framesUntil(Done done, double seconds, EachFrame eachFrame) {
        const double end = engine().clock().realTime() + seconds;
        while (!done() && engine().clock().realTime() < end) {
            session_->frame();
            eachFrame();
        }
        return done();
    }
    // Runs frames until `done` holds, for at most `seconds`; fails the test when it never does.
    template <class Done>
    void runUntil(Done done, double seconds) {
        ASSERT_TRUE(framesUntil(done, seconds, [] {})) << "not reached within " << seconds << " s";
    }

    // Asks for a game as the level chooser does, then runs the frames up to and including startGame.
    void startGame(int game, int level = 1) {
        menu::whichGame = game;
        menu::level = level;
        menu::gameState = menu::startRequested;
        session_->frame();  // the request is taken
        runUntil([] { return menu::gameState == menu::playing; }, 0.5);
    }

    // Tests may drive the session directly.
    std::unique_ptr<GameSession> session_;

private:
    std::string area_;
    std::filesystem::path dataDir_;
};

}  // namespace cw::test
