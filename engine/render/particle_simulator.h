#pragma once
// Simulates every Emitter of a scene on game time. Call update once a frame after the engine's
// frame, with that frame's game delta (Clock::frameDelta, 0 while paused, so particles freeze with the
// game). Particles live in world space: each is born at the emitter's position plus a random point of
// its `box` (own axes), moves with `velocity` plus a random `spread` (world axes) and dies after
// `lifetime` seconds. An emitter with `emitting` off releases nothing new, and its live particles
// finish their lives; an emitter not active in the tree, or disabled, is left as it is.
// The emitters come from the scene's index of them (Scene::componentsOf), in scene order, so a
// frame walks no objects unless the scene changed since the last.
// The system draws its random numbers from its own generator, never the game's, so drawing the
// world cannot change the game's random sequence.
#include <cstdint>
#include <random>

namespace cw {

class Scene;
class Emitter;
class GameObject;

class ParticleSimulator {
public:
    // No emitter ever holds more live particles than this.
    static constexpr std::size_t maxParticlesPerEmitter = 4096;

    explicit ParticleSimulator(std::uint64_t seed = 0x5eed);

    void update(Scene& scene, double gameSeconds);
    // One emitter on its object (exposed for the renderer's tests and tools).
    void step(Emitter& emitter, const GameObject& object, float seconds);

private:
    float uniform(float a, float b);
    std::mt19937 random_;
};

}  // namespace cw
