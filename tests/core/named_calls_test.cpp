/*
 * Schedules operations of a Recorder by name and steps the engine to see when they run. Due times
 * follow game time, while runSeconds counts real time, so its loop still ends when the time scale
 * is zero. Each test reads the order and number of calls from the recorder's list.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace cw::test {
namespace {

struct NamedCallsTest : ::testing::Test {
    Engine engine;
    // Both references point into the engine's scene, so engine must be declared first.
    GameObject& object = engine.scene().createObject("caller");
    Recorder& recorder = object.add<Recorder>();
    void SetUp() override { engine.scene().createBehaviours(object); }
};

TEST_F(NamedCallsTest, DelayedCallRunsOnceWhenDue) {
    recorder.callLater("pong", 0.5f);
    runSeconds(engine, 0.45);
    EXPECT_TRUE(recorder.calls.empty());
    // The first run ends after 27 frames at 0.45 s; this one rounds up to 4 more and ends at about
    // 0.517 s, past the due time of 0.5.
    runSeconds(engine, 0.06);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"pong"});
    runSeconds(engine, 2.0);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(NamedCallsTest, RepeatingCallFiresFirstThenEveryPeriodAndCancels) {
    recorder.callRepeating("pong", 0.1f, 1.0f);
    runSeconds(engine, 0.12);
    EXPECT_EQ(recorder.calls.size(), 1u);
    runSeconds(engine, 2.0);  // 1.1 and 2.1 have passed
    EXPECT_EQ(recorder.calls.size(), 3u);
    EXPECT_TRUE(recorder.isCalling("pong"));
    recorder.cancelCall("pong");
    EXPECT_FALSE(recorder.isCalling("pong"));
    runSeconds(engine, 3.0);
    EXPECT_EQ(recorder.calls.size(), 3u);
}

TEST_F(NamedCallsTest, TimeScaleZeroFreezesCallsAndOneResumesThemWhereTheyStood) {
    recorder.callLater("pong", 1.0f);
    runSeconds(engine, 0.5);
    engine.clock().setTimeScale(0.0f);
    runSeconds(engine, 10.0);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_NEAR(engine.gameTime(), 0.5, 1e-6);
    engine.clock().setTimeScale(1.0f);
    // Half a second was used before the freeze, so this reaches 0.95 s of game time, and the next
    // 0.1 s passes the due time of 1.0.
    runSeconds(engine, 0.45);
    EXPECT_TRUE(recorder.calls.empty());
    runSeconds(engine, 0.1);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(NamedCallsTest, EqualDueTimesRunInTheOrderAdded) {
    recorder.callLater("pong", 0.2f);
    recorder.callLater("ping", 0.2f);
    runSeconds(engine, 0.3);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0], "pong");
    // Only the start is compared, because ping appends the game time.
    EXPECT_EQ(recorder.calls[1].substr(0, 4), "ping");
}

TEST_F(NamedCallsTest, CallAddedWhileRunningWaitsForNextFrame) {
    // If a call added during the pass ran in the same pass, an operation that schedules itself
    // with no delay could keep one frame going for ever.
    recorder.callLater("spawn", 0.0f);
    engine.frame(frameSeconds);
    EXPECT_TRUE(recorder.calls.empty());  // spawn ran and scheduled ping for "now"
    engine.frame(frameSeconds);
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(NamedCallsTest, CallsOfADestroyedObjectNeverRun) {
    recorder.callLater("pong", 0.1f);
    recorder.callRepeating("ping", 0.1f, 0.1f);
    engine.scene().destroyAtEndOfFrame(object);
    // One frame is shorter than the 0.1 s delay, so the object goes before either call is due. The
    // recorder goes with it and must not be read after this.
    engine.frame(frameSeconds);
    runSeconds(engine, 1.0);
    // The calls must leave the queue, not just be skipped when due.
    EXPECT_EQ(engine.calls().pendingCount(), 0u);
}

TEST_F(NamedCallsTest, OperationWithIntArgumentRunsThroughTheTable) {
    EXPECT_TRUE(recorder.invoke("withLevel", 3));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"level3"});
}

}  // namespace
}  // namespace cw::test
