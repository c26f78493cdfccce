/*
 * Gives the engine tests a behaviour that logs what happens to it, and helpers that step the
 * engine at 60 frames a second. Hooks raise counters and named operations append to a list, so a
 * test can run frames and then compare numbers and order.
 */
#pragma once
// Small behaviours for engine tests: they count their hooks and record their operations.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"

namespace cw::test {

class Recorder : public BehaviourOf<Recorder> {
public:
    static constexpr const char* kind = "Recorder";
    // callLater, invoke and content files use these names, so renaming one breaks the tests and
    // JSON that mention it.
    static void describe(BehaviourTypeBuilder<Recorder>& b) {
        b.operation("ping", &Recorder::ping)
            .operation("pong", &Recorder::pong)
            .operation("withLevel", &Recorder::withLevel)
            .operation("spawn", &Recorder::spawn)
            .field("label", &Recorder::label)
            .field("speed", &Recorder::speed);
    }
    void ping() { calls.push_back("ping@" + std::to_string(engine().gameTime())); }
    void pong() { calls.push_back("pong"); }
    void withLevel(int level) { calls.push_back("level" + std::to_string(level)); }
    void spawn() { callLater("ping", 0.0f); }
    void onCreate() override { ++creates; }
    void onStart() override { ++starts; }
    void onFrame() override { ++frames; }
    void onFixedStep() override { ++fixedSteps; }

    std::string label;
    float speed = 0.0f;
    std::vector<std::string> calls;
    int creates = 0, starts = 0, frames = 0, fixedSteps = 0;
};

constexpr double frameSeconds = 1.0 / 60.0;

inline void runFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(frameSeconds);
}

inline void runSeconds(Engine& engine, double seconds) {
    // Summed frames of 1/60 s carry rounding errors; the small margin keeps one second at 60
    // frames and not 61. A part frame is rounded up, so 0.12 s runs 8 frames.
    const double end = engine.clock().realTime() + seconds - 1e-9;
    while (engine.clock().realTime() < end) engine.frame(frameSeconds);
}

}  // namespace cw::test
