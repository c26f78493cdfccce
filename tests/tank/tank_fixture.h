#pragma once
// A small world for the tank's creatures: the engine with physics and recorded sound, and templates
// built in code (a creature's copy is named after its template with "(Clone)", as in the game).
// Time is advanced by hand: step() is exactly one fixed step of 0.02 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/render_components.h"
#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/game_registry.h"
#include "game/menu.h"

namespace tank::test {

using cw::GameObject;
using cw::Quat;
using cw::Vec3;

constexpr Quat unturned{1.0f, 0.0f, 0.0f, 0.0f};

class TankWorld : public ::testing::Test {
protected:
    TankWorld() {
        resetGameState();
        auto backend = std::make_unique<cw::RecordingAudioBackend>();
        sounds_ = backend.get();
        audio_ = std::make_unique<cw::AudioSystem>(std::move(backend));
        engine.addSystem(physics);
        engine.addSystem(*audio_);
        engine.random().reseed(11);
    }
    ~TankWorld() override {
        engine.scene().clear();
        engine.removeSystem(*audio_);
        engine.removeSystem(physics);
        resetGameState();
    }

    cw::Scene& scene() { return engine.scene(); }
    void steps(int count) {
        for (int i = 0; i < count; ++i) engine.frame(cw::fixedStepSeconds);
    }
    double now() const { return engine.gameTime(); }
    std::vector<std::string> sounds() { return sounds_->takeRecorded(); }

    // A template outside the scene: a body without gravity or drag and a sphere collider.
    GameObject& makeTemplate(const std::string& name, const std::string& tag, float radius = 0.5f) {
        templates_.push_back(std::make_unique<GameObject>(name));
        GameObject& t = *templates_.back();
        t.setTag(tag);
        auto& body = t.add<cw::Body>();
        body.setUseGravity(false);
        body.setDrag(0.0f);
        t.add<cw::SphereShape>().setRadius(radius);
        return t;
    }
    GameObject& spawn(const GameObject& original, Vec3 position, Quat rotation = unturned) {
        return scene().spawn(original, position, rotation);
    }
    // A plain body in the scene (a bumper, a swimmer, a fish without behaviour).
    GameObject& ball(const std::string& name, const std::string& tag, Vec3 position, float radius = 0.5f) {
        GameObject& o = scene().createObject(name);
        o.setTag(tag);
        o.setPosition(position);
        auto& body = o.add<cw::Body>();
        body.setUseGravity(false);
        o.add<cw::SphereShape>().setRadius(radius);
        return o;
    }
    // Static scenery: a box without a body.
    GameObject& wall(const std::string& name, const std::string& tag, Vec3 position, Vec3 size,
                     bool trigger = false) {
        GameObject& o = scene().createObject(name);
        o.setTag(tag);
        o.setPosition(position);
        auto& box = o.add<cw::BoxShape>();
        box.setSize(size);
        box.setIsTrigger(trigger);
        return o;
    }
    bool exists(cw::ObjectId id) { return engine.scene().get(id) != nullptr; }

    cw::Engine engine;
    cw::PhysicsWorld physics;

private:
    std::unique_ptr<cw::AudioSystem> audio_;
    cw::RecordingAudioBackend* sounds_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> templates_;
};

}  // namespace tank::test
