/*
 * Checks that work shared out over threads gives the same result as work done on one. Two tests
 * drive Workers directly, counting visits and summing indices across different thread counts. The
 * other two run an Engine whose Walker objects move in their own step, then log in their fixed
 * step. One compares that log with the expected order, the other compares final placements with
 * and without threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/workers.h"
#include "test_support.h"

namespace cw::test {
namespace {

TEST(Workers, EveryIndexIsWorkedOnceWhateverTheThreadsAndTheCount) {
    struct Case {
        int threads;
        std::size_t count, slice;
    };
    // The counts sit around the slice size: 0 gives no work, 31 falls one short of two slices of
    // 16, 32 fills them, and 1001 leaves 9 after 62 full slices.
    for (const Case c : {Case{0, 1000, 16}, Case{3, 0, 16}, Case{3, 31, 16}, Case{3, 32, 16}, Case{3, 1001, 16},
                         Case{7, 100'000, 256}, Case{1, 5000, 1}}) {
        Workers workers(c.threads);
        std::vector<std::atomic<int>> visits(c.count);
        for (int round = 0; round < 3; ++round)
            workers.forEach(
                c.count,
                [&](std::size_t begin, std::size_t end) {
                    // A failed ASSERT returns from this lambda only, so the other slices still run
                    // and the visit counts below are checked anyway.
                    ASSERT_LE(begin, end);
                    ASSERT_LE(end, c.count);
                    for (std::size_t i = begin; i < end; ++i) visits[i].fetch_add(1);
                },
                c.slice);
        for (std::size_t i = 0; i < c.count; ++i)
            ASSERT_EQ(visits[i].load(), 3) << "index " << i << " of " << c.count << " on " << c.threads << " threads";
    }
}

TEST(Workers, NewThreadsTakeOverFromTheOldOnes) {
    Workers workers(4);
    for (int threads : {2, 0, 5}) {
        workers.setThreads(threads);
        EXPECT_EQ(workers.threads(), threads);
        std::atomic<long> sum{0};
        workers.forEach(10'000, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) sum += long(i);
        });
        EXPECT_EQ(sum.load(), 10'000L * 9'999 / 2);
    }
}

// A behaviour whose own step moves its own object, and whose onFixedStep writes down what it finds in
// the shared log, as a crowd's fish do with the shared random generator.
std::vector<std::string> stepLog;

class Walker : public BehaviourOf<Walker> {
public:
    static constexpr const char* kind = "Walker";
    static void describe(BehaviourTypeBuilder<Walker>& b) { b.ownStep<&Walker::walk>(); }
    void walk() {
        ++ownSteps;
        const Vec3 p = object().position();
        // Reads and writes nothing but this walker's own state, so the result cannot depend on
        // which walker steps first. The rotation below uses p, the position from before the move.
        object().setPosition(p + Vec3(std::sin(p.y * 1.7f), std::cos(p.x * 0.3f), 0.01f));
        object().setRotation(glm::angleAxis(p.x, glm::normalize(Vec3(p.y, 1.0f, p.z))));
    }
    void onFixedStep() override {
        // The log is a plain vector without a lock, so fixed steps must come one at a time.
        if (logged) stepLog.push_back(object().name() + ":" + std::to_string(ownSteps));
    }
    int ownSteps = 0;
    bool logged = true;
};

// Writes down how far the walker after it has walked when its own fixed step comes.
class Plain : public BehaviourOf<Plain> {
public:
    static constexpr const char* kind = "Plain";
    static void describe(BehaviourTypeBuilder<Plain>&) {}
    void onFixedStep() override { stepLog.push_back(object().name() + (next ? ":" + std::to_string(next->ownSteps) : "")); }
    const Walker* next = nullptr;
};

template <class T>
T& add(Engine& engine, const std::string& name) {
    GameObject& o = engine.scene().createObject(name);
    T& behaviour = o.add<T>();
    engine.scene().createBehaviours(o);
    return behaviour;
}

TEST(OwnSteps, ComeJustBeforeEachRunsFixedStepsWhichKeepTheScenesOrder) {
    Engine engine;
    engine.workers().setThreads(2);
    add<Walker>(engine, "a");
    add<Walker>(engine, "b");
    Plain& p = add<Plain>(engine, "p");
    p.next = &add<Walker>(engine, "c");
    add<Walker>(engine, "off").setEnabled(false);
    stepLog.clear();
    engine.frame(fixedStepSeconds);
    engine.frame(fixedStepSeconds);
    // p stands between b and c and so splits the walkers into two runs. It logs 0 for c in the
    // first frame because c has not walked yet, and 1 in the second. The disabled walker logs
    // nothing.
    EXPECT_EQ(stepLog, (std::vector<std::string>{"a:1", "b:1", "p:0", "c:1", "a:2", "b:2", "p:1", "c:2"}));
}

// The placements of a few thousand walkers after some steps, to the bit.
std::vector<float> walkedWith(int threads) {
    Engine engine;
    engine.workers().setThreads(threads);
    for (int i = 0; i < 3000; ++i) {
        Walker& w = add<Walker>(engine, "w");
        w.logged = false;
        w.object().setPosition(Vec3(float(i % 50), float(i / 50), 0.0f));
    }
    // Parts the 3000 walkers before it from the 1000 after it, so more than one run is stepped.
    add<Plain>(engine, "between");
    for (int i = 0; i < 1000; ++i) add<Walker>(engine, "v").logged = false;
    runFrames(engine, 30);
    std::vector<float> placements;
    for (const auto& o : engine.scene().roots()) {
        const Vec3 p = o->position();
        const Quat q = o->rotation();
        // Seven floats for each root, so a failure at value 15 means root 2, its p.y.
        placements.insert(placements.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return placements;
}

TEST(OwnSteps, SideBySideTheWorldIsTheSameAsOneByOne) {
    const std::vector<float> alone = walkedWith(0);
    const std::vector<float> shared = walkedWith(4);
    ASSERT_EQ(alone.size(), shared.size());
    // Compares bits, not values: even 0.0 against -0.0 would fail.
    for (std::size_t i = 0; i < alone.size(); ++i)
        ASSERT_EQ(std::memcmp(&alone[i], &shared[i], sizeof(float)), 0) << "value " << i;
}

}  // namespace
}  // namespace cw::test
