#pragma once
// A tiny scene with an engine, a physics world and behaviours that record events, for the physics
// tests. Every frame is exactly one fixed step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"

namespace cw::test {

// Records the names of the objects met, and runs an optional action on each event.
class Recorder : public BehaviourOf<Recorder> {
public:
    static constexpr const char* kind = "recorder";
    static void describe(BehaviourTypeBuilder<Recorder>&) {}

    std::vector<std::string> contacts;
    std::vector<std::string> triggers;
    int eventsWhileDestroyed = 0;
    std::function<void(GameObject& self, GameObject& other)> onEvent;

    void onContact(GameObject& other) override { record(contacts, other); }
    void onTrigger(GameObject& other) override { record(triggers, other); }

private:
    void record(std::vector<std::string>& list, GameObject& other) {
        if (object().destroyed() || other.destroyed()) ++eventsWhileDestroyed;
        list.push_back(other.name());
        if (onEvent) onEvent(object(), other);
    }
};

// An engine with a physics world and helpers to fill it.
class PhysicsTank {
public:
    PhysicsTank() { engine.addSystem(world); }
    ~PhysicsTank() { engine.removeSystem(world); }
    PhysicsTank(const PhysicsTank&) = delete;
    PhysicsTank& operator=(const PhysicsTank&) = delete;

    Scene& scene() { return engine.scene(); }
    void steps(int count) {
        for (int i = 0; i < count; ++i) engine.frame(fixedStepSeconds);
    }

    GameObject& object(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
        GameObject& o = scene().createObject(name, parent);
        o.setPosition(position);
        return o;
    }
    // A dynamic sphere; `gravity` off by default so it keeps the velocity it is given.
    GameObject& ball(const std::string& name, Vec3 position, float radius = 0.5f, bool gravity = false) {
        GameObject& o = object(name, position);
        o.add<Body>().setUseGravity(gravity);
        o.add<SphereShape>().setRadius(radius);
        return o;
    }
    // Static scenery: a box without a body.
    GameObject& box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        GameObject& o = object(name, position);
        auto& c = o.add<BoxShape>();
        c.setSize(size);
        c.setIsTrigger(trigger);
        return o;
    }
    static Recorder& recorder(GameObject& o) {
        if (auto* r = o.get<Recorder>()) return *r;
        return o.add<Recorder>();
    }

    Engine engine;
    PhysicsWorld world;
};

class PhysicsScene : public ::testing::Test, public PhysicsTank {};

}  // namespace cw::test
