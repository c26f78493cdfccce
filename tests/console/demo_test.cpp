// The autopilot: its steering answers the swimmer's motion rules, and it plays the real games from
// the level chooser to their results.
#include <gtest/gtest.h>

#include "app/demo.h"
#include "app/game_session.h"
#include "temp_folder.h"

namespace {

TEST(DemoSteering, TurnsAndClimbsTowardTheTarget) {
    const cw::Vec3 at{0.0f, 10.0f, 0.0f}, facingZ{0.0f, 0.0f, 1.0f};
    struct Case {
        cw::Vec3 target;
        float steer, climb;
    };
    const Case cases[] = {
        {{0.0f, 10.0f, 20.0f}, 0.0f, 0.0f},    // straight ahead
        {{20.0f, 10.0f, 20.0f}, 1.0f, 0.0f},   // ahead right: full right
        {{-20.0f, 10.0f, 20.0f}, -1.0f, 0.0f}, // ahead left
        {{1.0f, 10.0f, 100.0f}, 0.2862f, 0.0f}, // 0.57 degrees off: less than one step's turn
        {{0.0f, 0.0f, 10.0f}, 0.0f, 0.75f},    // 45 degrees below: nose down, 45 of 60 degrees
        {{0.0f, 40.0f, 10.0f}, 0.0f, -1.0f},   // far above: nose up as far as it goes
    };
    for (const Case& c : cases) {
        const Steering s = steerToward(at, facingZ, c.target, 0.0f);
        EXPECT_NEAR(s.steer, c.steer, 1e-3f) << c.target.x << " " << c.target.y << " " << c.target.z;
        EXPECT_NEAR(s.climb, c.climb, 1e-3f) << c.target.x << " " << c.target.y << " " << c.target.z;
    }
}

TEST(DemoSteering, HoldsCourseWhileTheTargetIsInsideTheTurningCircle) {
    const float radius = turningRadius(8.0f);
    EXPECT_NEAR(radius, 8.0f / (2.0f / 57.29578f / 0.02f), 1e-3f);
    // Just beside the swimmer: turning would circle it for ever.
    const Steering close = steerToward({0, 10, 0}, {0, 0, 1}, {radius * 0.5f, 10.0f, 0.5f}, radius);
    EXPECT_EQ(close.steer, 0.0f);
    // Behind and far: turn.
    const Steering behind = steerToward({0, 10, 0}, {0, 0, 1}, {5.0f, 10.0f, -40.0f}, radius);
    EXPECT_EQ(behind.steer, 1.0f);
}

TEST(DemoSteering, LeadsAMovingTargetUpToTheHorizon) {
    const cw::Vec3 led = leadTarget({0, 0, 0}, {10, 0, 0}, {0, 0, 2}, 5.0f, 10.0f);
    EXPECT_NEAR(led.z, 4.0f, 1e-5f);  // 2 s to get there, moving 2 a second
    EXPECT_NEAR(leadTarget({0, 0, 0}, {100, 0, 0}, {0, 0, 2}, 5.0f, 1.5f).z, 3.0f, 1e-5f);
}

// The whole demo on one seed: each game is chosen on the level chooser, played, and ends with its
// result; the four games it must win are won at level 1 on a fresh install.
TEST(Demo, PlaysEveryGameFromTheChooserToItsResult) {
    TempFolder data;
    SessionOptions options;
    options.seed = 4;
    options.dataDir = data.path();
    GameSession session(options);
    std::vector<int> heard;
    const DemoRecord record =
        runDemo(session, {1, 2, 3, 4, 5, 0}, [&](const DemoGameResult& r) { heard.push_back(r.game); });
    ASSERT_TRUE(record.completed) << record.error;
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    for (const DemoGameResult& r : record.games) {
        EXPECT_TRUE(r.won) << r.game << ": " << r.result;
        EXPECT_GE(r.coinsAfter, r.coinsBefore) << r.game;
        EXPECT_GT(r.gameSeconds, 0.0) << r.game;
        if (r.game >= 2 && r.game <= 4) {
            EXPECT_EQ(r.level, 1) << r.game;
        }
    }
    EXPECT_EQ(record.games[1].result.rfind("Clean Tank", 0), 0u);
    EXPECT_EQ(record.games[5].result, "left by back");
    EXPECT_EQ(session.storedValue("gameLock2"), 2) << "winning level 1 opened level 2";
}

}  // namespace
