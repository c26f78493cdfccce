// Particles: simulated on game time with their own random numbers, drawn as camera-facing sprites.
#include <gtest/gtest.h>

#include "engine/render/particle_simulator.h"
#include "render_fixture.h"

namespace cw::test {
namespace {

// The simulator runs in steps of 0.02 s. Rate 20 over 25 frames covers 0.5 s and gives 10; rate 10
// over 50 frames covers 1 s, so 10 plus the burst of 3 make 13. A burst counts once, not once a
// frame: 7 after ten frames, not 70. With emitting off, the burst is withheld too.
TEST(ParticleSimulator, ReleasesByRateAndBurstAndStopsWhenEmittingIsOff) {
    struct Case {
        const char* name;
        float rate, burst;
        bool emitting;
        int frames;  // of 1/50 s
        std::size_t expected;
    };
    const Case cases[] = {
        {"rate over half a second", 20.0f, 0.0f, true, 25, 10},
        {"burst once, then nothing", 0.0f, 7.0f, true, 10, 7},
        {"burst plus rate", 10.0f, 3.0f, true, 50, 13},
        {"off from the start", 20.0f, 5.0f, false, 25, 0},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject& object = engine.scene().createObject("bubbles");
        auto& emitter = object.add<Emitter>();
        emitter.rate = c.rate;
        emitter.burst = c.burst;
        emitter.emitting = c.emitting;
        // Far longer than the longest run of 1 s, so no particle dies and the list's size is the
        // number released.
        emitter.lifetime = 100.0f;
        ParticleSimulator system;
        for (int i = 0; i < c.frames; ++i) system.update(engine.scene(), 0.02);
        EXPECT_EQ(emitter.particles.size(), c.expected) << c.name;
    }
}

TEST(ParticleSimulator, NeverDrawsFromTheGamesRandomNumbersAndFreezesWhilePaused) {
    Engine engine;
    // A copy of the generator from before the first update. Both are drawn from afterwards, and
    // five equal pairs show that the updates took nothing from the engine's own sequence.
    Random untouched = engine.random();
    GameObject& object = engine.scene().createObject("bubbles");
    auto& emitter = object.add<Emitter>();
    emitter.box = Vec3(2.0f);
    ParticleSimulator system;
    for (int i = 0; i < 30; ++i) system.update(engine.scene(), 1.0 / 60.0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine.random().rangeInt(0, 1 << 30), untouched.rangeInt(0, 1 << 30));
    const auto before = emitter.particles;
    system.update(engine.scene(), 0.0);
    ASSERT_EQ(emitter.particles.size(), before.size());
    EXPECT_EQ(emitter.particles.front().position, before.front().position);
}

using ParticleDraw = RenderTest;

TEST_F(ParticleDraw, ParticlesShowWhileEmittingAndVanishAfterTheirLifetimeOnceOff) {
    addCamera({0, 0, -6});
    GameObject& object = engine_.scene().createObject("bubbleMaker");
    auto& emitter = object.add<Emitter>();
    emitter.rate = 60.0f;
    emitter.lifetime = 1.0f;
    emitter.size = 0.4f;
    emitter.velocity = {0.0f, 0.5f, 0.0f};
    emitter.color = {1.0f, 1.0f, 1.0f, 1.0f};
    ParticleSimulator system;
    for (int i = 0; i < 30; ++i) system.update(engine_.scene(), 1.0 / 60.0);
    ImageData emitting = drawFrame();
    keep(emitting, "particles");
    EXPECT_GT(changedPixels(emitting, 0, 0, frameWidth, frameHeight), 50);
    EXPECT_EQ(renderer_->stats().particleDrawCalls, 1);

    emitter.emitting = false;
    for (int i = 0; i < 30; ++i) system.update(engine_.scene(), 1.0 / 60.0);
    EXPECT_GT(changedPixels(drawFrame(), 0, 0, frameWidth, frameHeight), 0) << "live particles finish their lives";
    // With the 30 frames above, this makes 65 frames or about 1.08 s since emission stopped, so
    // even the youngest particle has outlived its 1 s. After the first 30 alone it was only half
    // way through.
    for (int i = 0; i < 35; ++i) system.update(engine_.scene(), 1.0 / 60.0);
    EXPECT_TRUE(emitter.particles.empty());
    EXPECT_EQ(changedPixels(drawFrame(), 0, 0, frameWidth, frameHeight), 0);
}

// The buffers written every frame keep their storage while a frame needs no more than an earlier one
// (a driver allocates storage anew for every change of size).
TEST_F(ParticleDraw, FramesThatNeedNoMoreThanAnEarlierOneGrowNoBuffer) {
    addCamera({0, 0, -6});
    auto& emitter = engine_.scene().createObject("bubbleMaker").add<Emitter>();
    emitter.lifetime = 10.0f;
    emitter.size = 0.2f;
    emitter.emitting = false;
    std::vector<GameObject*> cubes;
    // Draws one frame with exactly these numbers of particles and active cubes and returns how
    // many buffers grew for it. No simulator runs here, so the particle list stays as assigned.
    const auto frameWith = [&](int particles, int meshes) {
        emitter.particles.assign(std::size_t(particles), Emitter::Particle{Vec3(0.0f), Vec3(0.0f), 0.0f});
        while (int(cubes.size()) < meshes) cubes.push_back(&addMesh("mesh/cube", {float(cubes.size()) * 0.1f, 0, 0}));
        // Cubes are added but never removed; the surplus is switched off, so 3 after 40 leaves 37
        // inactive.
        for (std::size_t i = 0; i < cubes.size(); ++i) cubes[i]->setActive(int(i) < meshes);
        const ImageData frame = drawFrame();
        EXPECT_GT(changedPixels(frame, 0, 0, frameWidth, frameHeight), 0);
        return renderer_->stats().buffersGrown;
    };
    EXPECT_EQ(frameWith(300, 40), 2) << "the first frame makes the instances' and the particles' storage";
    EXPECT_EQ(frameWith(20, 3), 0);
    EXPECT_EQ(frameWith(1, 1), 0);
    // As large as the first frame and still no growth, so the small frames in between did not
    // shrink the storage.
    EXPECT_EQ(frameWith(300, 40), 0);
    EXPECT_EQ(frameWith(5000, 2), 1) << "more particles than ever";
    EXPECT_EQ(renderer_->stats().particlesDrawn, 5000);
}

}  // namespace
}  // namespace cw::test
