#pragma once
// The engine: one scene, the clock, the random generator, the named calls, the resources, the input,
// and the systems plugged in by the other engine folders (physics, widgets, audio).
//
// One frame, in this order:
// 1. input: systems route pointer events to widgets; keys and tilt are sampled;
// 2. onStart of every live behaviour that has not started yet;
// 3. fixed steps due: onStart of copies made since, every onFixedStep, then the systems' fixed step
//    (one physics step, then contact and trigger events). Behaviours that come one after another in
//    the scene's order and whose classes have an own step (BehaviourTypeBuilder::ownStep) form a run:
//    the own steps of a run go side by side over the workers, then their onFixedStep one by one in
//    order. Since an own step touches only its own object, and no onFixedStep of the run touches
//    another's, the world is the same, bit for bit, as with each own step just before its
//    onFixedStep, and as with any number of workers;
// 4. every onFrame;
// 5. named calls that have fallen due, in due-time order;
// 6. objects destroyed at the end of the frame go.
// Drawing (window mode) follows, outside the engine.
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/named_calls.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/workers.h"

namespace cw {

class Engine;

// A part of the engine that takes part in the frame. Every hook is optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame(Engine&) {}
    virtual void fixedStep(Engine&, double /*seconds*/) {}
    // `root` and its descendants leave the world: destroyed, or no longer active in the tree.
    virtual void objectLeaving(GameObject& /*root*/) {}
    // `root` and its descendants are active in the tree again.
    virtual void objectActivated(GameObject& /*root*/) {}
    // `root` and its descendants joined the scene or moved under another parent, or `root` got a new
    // component. May come more than once for the same objects, active or not.
    virtual void objectAdded(GameObject& /*root*/) {}
    // The scene is about to be emptied.
    virtual void sceneClearing() {}
};

// The screen the widgets are laid out on and the pointer lives in.
struct Screen {
    int width = 1280;
    int height = 640;
    float dpi = 0.0f;  // 0: the device does not say
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return *scene_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    NamedCalls& calls() { return calls_; }
    Resources& resources() { return resources_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    // Threads that share out the fixed steps' side-by-side work; none unless the app asks for some.
    Workers& workers() { return workers_; }
    double gameTime() const { return clock_.gameTime(); }

    // Systems run in the order they were added; the engine does not own them.
    void addSystem(EngineSystem& system);
    void removeSystem(EngineSystem& system);
    template <class T>
    T* system() const {
        for (EngineSystem* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    const std::vector<EngineSystem*>& systems() const { return systems_; }

    // Runs one frame covering `realSeconds` of real time.
    void frame(double realSeconds);

    // Empties the scene and the pending calls, and resets the clock (a new scene is about to load).
    void resetWorld();

private:
    void behaviourFixedSteps();

    Clock clock_;
    Random random_;
    NamedCalls calls_;
    Resources resources_;
    Input input_;
    Screen screen_;
    std::vector<EngineSystem*> systems_;
    std::unique_ptr<Scene> scene_;
    Workers workers_;
};

}  // namespace cw
