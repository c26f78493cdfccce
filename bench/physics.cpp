// The cost of one fixed step (behaviours plus the physics step and events) with a tank full of
// swimming bodies: spheres without gravity in a 98 x 30 x 40 tank with static walls, each turned by
// code and pushed forward along its nose every step, with a speed cap, as the fish are.
#include <cmath>
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace cw;

constexpr Vec3 tankSize{98.0f, 30.0f, 40.0f};

class Swimmer : public BehaviourOf<Swimmer> {
public:
    static constexpr const char* kind = "benchSwimmer";
    static void describe(BehaviourTypeBuilder<Swimmer>&) {}
    float turnDegrees = 1.0f;
    void onFixedStep() override {
        GameObject& o = object();
        o.setRotation(o.rotation() * eulerToQuat({0, turnDegrees, 0}));
        Body& body = *o.get<Body>();
        body.addForceInOwnAxes({0, 0, 100});
        constexpr float maxSpeed = 3.0f;
        if (body.speed() > maxSpeed) body.setVelocity(glm::normalize(body.velocity()) * maxSpeed);
    }
};

void addWall(Scene& scene, Vec3 position, Vec3 size) {
    GameObject& wall = scene.createObject("wall");
    wall.setTag("tank");
    wall.setPosition(position);
    wall.add<BoxShape>().setSize(size);
}

void fixedStepWithSwimmers(benchmark::State& state) {
    Engine engine;
    PhysicsWorld world;
    engine.addSystem(world);
    Scene& scene = engine.scene();
    const Vec3 half = tankSize * 0.5f;
    constexpr float thickness = 1.0f;
    addWall(scene, {0, -half.y - thickness / 2, 0}, {tankSize.x, thickness, tankSize.z});
    addWall(scene, {0, half.y + thickness / 2, 0}, {tankSize.x, thickness, tankSize.z});
    addWall(scene, {-half.x - thickness / 2, 0, 0}, {thickness, tankSize.y, tankSize.z});
    addWall(scene, {half.x + thickness / 2, 0, 0}, {thickness, tankSize.y, tankSize.z});
    addWall(scene, {0, 0, -half.z - thickness / 2}, {tankSize.x, tankSize.y, thickness});
    addWall(scene, {0, 0, half.z + thickness / 2}, {tankSize.x, tankSize.y, thickness});

    std::mt19937 random(7);
    auto within = [&](float extent) { return std::uniform_real_distribution<float>(-extent, extent)(random); };
    const auto count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& fish = scene.createObject("fish");
        fish.setTag("fish");
        fish.setPosition({within(half.x - 1), within(half.y - 1), within(half.z - 1)});
        fish.setRotation(eulerToQuat({0, within(180.0f) + 180.0f, 0}));
        Body& body = fish.add<Body>();
        body.setUseGravity(false);
        body.setDrag(1.0f);
        fish.add<SphereShape>().setRadius(0.5f);
        // Circles of 2 to 3.5 m, as fish roaming between heading points rather than piling on the glass.
        const float turn = 1.0f + std::abs(within(1.0f));
        fish.add<Swimmer>().turnDegrees = random() % 2 ? turn : -turn;
    }
    for (int i = 0; i < 50; ++i) engine.frame(fixedStepSeconds);  // settle the broadphase

    for (auto _ : state) engine.frame(fixedStepSeconds);
    state.counters["bodies"] = double(world.simulatedBodyCount());
    engine.removeSystem(world);
}

BENCHMARK(fixedStepWithSwimmers)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
