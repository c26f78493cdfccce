/*
 * Runs a small random world for ten seconds of frames and compares its final state as text between
 * runs. All wanderers draw from the engine's one generator, so a change in the order of hooks or
 * calls shifts the later draws and shows in the positions.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "test_support.h"

namespace cw::test {
namespace {

// A behaviour that wanders by the shared generator and copies itself now and then.
class Wanderer : public BehaviourOf<Wanderer> {
public:
    static constexpr const char* kind = "Wanderer";
    static void describe(BehaviourTypeBuilder<Wanderer>& b) { b.operation("split", &Wanderer::split); }
    void onCreate() override { callRepeating("split", engine().random().rangeFloat(0.1f, 0.5f), 1.0f); }
    void onFixedStep() override {
        Random& r = engine().random();
        object().setPosition(object().position() + Vec3(r.rangeFloat(-1, 1), r.rangeFloat(-1, 1), 0));
    }
    void split() {
        // Without this limit, doubling about once a second for ten seconds would give around a
        // thousand objects.
        if (scene().objectCount() < 40) scene().spawn(object(), object().position(), object().rotation());
    }
};

std::string worldAfter(std::uint64_t seed) {
    Engine engine;
    // Seeding must come before createBehaviours, because onCreate already draws a number.
    engine.random().reseed(seed);
    GameObject& first = engine.scene().createObject("w");
    first.add<Wanderer>();
    engine.scene().createBehaviours(first);
    runFrames(engine, 600);
    std::ostringstream out;
    for (const auto& o : engine.scene().roots()) out << o->name() << o->position().x << "," << o->position().y << ";";
    return out.str();
}

TEST(Determinism, SameSeedSameInputsSameWorldAfterManyFrames) {
    EXPECT_EQ(worldAfter(99), worldAfter(99));
    // Rules out a world that ignores its seed, which would pass the check above.
    EXPECT_NE(worldAfter(99), worldAfter(100));
}

}  // namespace
}  // namespace cw::test
