#pragma once
// A headless engine with the widget system, a canvas at its reference resolution, and a behaviour that
// records the operations widgets call on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/screen_rect.h"
#include "engine/widgets/ui_system.h"

namespace cw::test {

// Appends "name" or "name(argument)" and the pointer position at each call to `calls`.
class Recorder : public BehaviourOf<Recorder> {
public:
    static constexpr const char* kind = "recorder";
    static void describe(BehaviourTypeBuilder<Recorder>& b) {
        b.operation("first", &Recorder::first).operation("second", &Recorder::second).operation("level", &Recorder::level);
        b.operation("down", &Recorder::down).operation("drag", &Recorder::drag).operation("up", &Recorder::up);
    }
    void first() { calls.push_back("first"); }
    void second() { calls.push_back("second"); }
    void level(int n) { calls.push_back("level(" + std::to_string(n) + ")"); }
    void down() { pointerCall("down"); }
    void drag() { pointerCall("drag"); }
    void up() { pointerCall("up"); }

    std::vector<std::string> calls;
    std::vector<Vec2> positions;

private:
    void pointerCall(const char* name) {
        calls.push_back(name);
        positions.push_back(engine().input().pointerPosition());
    }
};

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() : ui(engine) {
        engine.addSystem(ui);
        engine.screen() = {800, 600, 160.0f};
        canvasObject = &engine.scene().createObject("Canvas");
        canvasObject->add<Canvas>();
        GameObject& owner = engine.scene().createObject("Player");
        recorder = &owner.add<Recorder>();
        engine.scene().createBehaviours(owner);
    }

    // A widget under `parent` (the canvas by default) spanning the given pixels of the 800 x 600 canvas.
    GameObject& widget(const std::string& name, Vec2 min, Vec2 max, GameObject* parent = nullptr) {
        GameObject& o = engine.scene().createObject(name, parent ? parent : canvasObject);
        auto& screenRect = o.add<ScreenRect>();
        screenRect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        screenRect.setOffsets(min, max);
        o.add<Image>();
        return o;
    }
    static Binding call(std::string operation, std::optional<int> argument = std::nullopt) {
        return {"Player", "recorder", std::move(operation), argument};
    }
    void tap(Vec2 at) {
        engine.input().queuePointer({PointerPhase::down, at});
        engine.input().queuePointer({PointerPhase::up, at});
        frame();
    }
    void frame() { engine.frame(1.0 / 60.0); }

    Engine engine;
    UiSystem ui;
    GameObject* canvasObject = nullptr;
    Recorder* recorder = nullptr;
};

}  // namespace cw::test
