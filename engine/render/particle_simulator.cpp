/*
 * Moves, retires and releases particles in world space, one emitter at a time. Particles, the
 * unreleased fraction of a birth and the burst flag live on the emitter, while the random
 * generator is shared, so the order in which emitters are stepped affects the numbers each one
 * gets.
 */
#include "engine/render/particle_simulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/render_components.h"
#include "engine/core/scene.h"

namespace cw {

// Folds both halves of the seed into the 32 bits the generator takes.
ParticleSimulator::ParticleSimulator(std::uint64_t seed) : random_(std::uint32_t(seed ^ (seed >> 32))) {}

float ParticleSimulator::uniform(float a, float b) {
    // The distribution needs its bounds in order, and a negative box or spread would swap them.
    return std::uniform_real_distribution<float>(std::min(a, b), std::max(a, b))(random_);
}

void ParticleSimulator::update(Scene& scene, double gameSeconds) {
    if (gameSeconds <= 0.0) return;
    for (Emitter* emitter : scene.componentsOf<Emitter>())
        if (emitter->enabled()) step(*emitter, emitter->object(), float(gameSeconds));
}

void ParticleSimulator::step(Emitter& emitter, const GameObject& object, float seconds) {
    auto& particles = emitter.particles;
    for (auto& p : particles) {
        p.position += p.velocity * seconds;
        p.age += seconds;
    }
    const float lifetime = std::max(emitter.lifetime, 0.0f);
    std::erase_if(particles, [&](const Emitter::Particle& p) { return p.age >= lifetime; });

    if (!emitter.emitting) {
        // Dropping the fraction means a later restart begins from zero.
        emitter.carry = 0.0f;
        return;
    }
    float births = emitter.carry + std::max(emitter.rate, 0.0f) * seconds;
    if (!emitter.burstDone) {
        births += std::max(emitter.burst, 0.0f);
        emitter.burstDone = true;
    }
    // A small allowance so that rounding in the sum never loses a particle (20 per second x 25 frames
    // of 0.02 s must give 10, not 9).
    const int count = int(std::floor(births + 1e-4f));
    // The allowance can round up past the sum: 9.99995 births release 10, and the small negative
    // remainder becomes 0.
    emitter.carry = std::max(births - float(count), 0.0f);
    if (count <= 0 || lifetime <= 0.0f) return;
    const Mat4 world = object.worldMatrix();
    // Births beyond the cap are lost, not postponed, since `carry` has already been reduced by the
    // full count.
    for (int i = 0; i < count && particles.size() < maxParticlesPerEmitter; ++i) {
        Vec3 local(uniform(-emitter.box.x, emitter.box.x), uniform(-emitter.box.y, emitter.box.y),
                   uniform(-emitter.box.z, emitter.box.z));
        Vec3 velocity = emitter.velocity + Vec3(uniform(-emitter.spread.x, emitter.spread.x),
                                                uniform(-emitter.spread.y, emitter.spread.y),
                                                uniform(-emitter.spread.z, emitter.spread.z));
        // Spread the births of this frame over it, so a slow frame gives no visible clump.
        float age = seconds * (float(i) + 0.5f) / float(count);
        // The start is moved along by the particle's age, as if it had been born earlier in the
        // frame.
        particles.push_back({Vec3(world * Vec4(local, 1.0f)) + velocity * age, velocity, age});
    }
}

}  // namespace cw
