#pragma once
// A small headless world for the swimmer's behaviours: the engine with its widget and physics systems,
// the game's component types, and tests/swimmer/content/scenes/swimmer.json (the swimmer "Player" with
// the controller, the diver figure and a propeller; the main camera; the joystick panel and a view
// button). The swimmer starts at (10, 12, -5) facing +x, with a body of mass 20 and no gravity.
// Time is advanced by hand: step() is exactly one fixed step, frame() one frame of 1/60 s.
#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/content_loader.h"
#include "engine/core/engine.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_world.h"
#include "engine/widgets/image.h"
#include "engine/widgets/register_widgets.h"
#include "engine/widgets/ui_system.h"
#include "game/game_context.h"
#include "game/game_registry.h"
#include "game/menu.h"
#include "swimmer/my_joystick.h"

namespace swimmer::test {

using cw::Quat;
using cw::Vec2;
using cw::Vec3;

constexpr float tolerance = 1e-4f;

inline void expectNear(Vec3 actual, Vec3 expected, float within = tolerance) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
    EXPECT_NEAR(actual.z, expected.z, within);
}

// Rotations are equal when they turn every axis alike (q and -q are the same rotation).
inline void expectSameRotation(Quat actual, Quat expected, float within = tolerance) {
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected))), 1.0f, within)
        << "rotation " << actual.w << " " << actual.x << " " << actual.y << " " << actual.z << ", expected "
        << expected.w << " " << expected.x << " " << expected.y << " " << expected.z;
}

class SwimmerWorld {
public:
    // `dpi`: the screen density the widgets and the joystick see (0: the device does not say).
    explicit SwimmerWorld(float dpi = 160.0f) : ui_(engine_) {
        gameContext() = {};
        resetGameState();
        engine_.addSystem(ui_);
        engine_.addSystem(physics_);
        engine_.screen() = {1280, 640, dpi};
        cw::registerCoreComponents(registry_);
        cw::registerWidgetComponents(registry_);
        cw::registerPhysicsComponents(registry_);
        registerGameComponents(registry_);
        cw::ContentLoader loader(registry_, CORALWICK_TEST_DIR "/content");
        loader.loadScene(engine_.scene(), "scenes/swimmer.json");
        // Starts every behaviour without running a fixed step.
        engine_.frame(0.0);
    }
    ~SwimmerWorld() {
        engine_.resetWorld();
        engine_.removeSystem(physics_);
        engine_.removeSystem(ui_);
        resetGameState();
    }

    void step(int count = 1) {
        for (int i = 0; i < count; ++i) engine_.frame(cw::fixedStepSeconds);
    }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine_.frame(1.0 / 60.0);
    }
    // Shows the joystick panel, as a game start does.
    void showJoystick() { controller().joystickPanel->setActive(true); }
    void tilt(Vec3 acceleration) { engine_.input().setAcceleration(acceleration); }
    // Pointer events reach the widgets at the start of the next frame or step.
    void pointer(cw::PointerPhase phase, Vec2 at) { engine_.input().queuePointer({phase, at}); }

    cw::Engine& engine() { return engine_; }
    cw::UiSystem& ui() { return ui_; }
    cw::GameObject& object(const char* name) {
        cw::GameObject* o = engine_.scene().inspectByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    cw::GameObject& swimmer() { return object("Player"); }
    cw::Body& body() { return *swimmer().get<cw::Body>(); }
    menu& controller() { return *swimmer().get<menu>(); }
    myJoystick& joystick() { return *object("myJoystickPanel").get<myJoystick>(); }

private:
    cw::Engine engine_;
    cw::UiSystem ui_;
    cw::PhysicsWorld physics_;
    cw::ComponentRegistry registry_;
};

}  // namespace swimmer::test
