#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/behaviour.h"

namespace cw {

Engine::Engine() : scene_(std::make_unique<Scene>(*this)) {}

Engine::~Engine() {
    // The scene's objects may tell systems they leave; systems outlive nothing here.
    systems_.clear();
    scene_.reset();
}

void Engine::addSystem(EngineSystem& system) { systems_.push_back(&system); }

void Engine::removeSystem(EngineSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void Engine::frame(double realSeconds) {
    clock_.beginFrame(realSeconds);
    input_.beginFrame();
    for (EngineSystem* s : systems_) s->beginFrame(*this);

    scene_->startPending();

    while (clock_.takeFixedStep()) {
        scene_->startPending();
        behaviourFixedSteps();
        for (EngineSystem* s : systems_) s->fixedStep(*this, fixedStepSeconds);
    }

    const auto& behaviours = scene_->behaviours();
    for (std::size_t i = 0, n = behaviours.size(); i < n; ++i)
        if (behaviours[i]->live()) behaviours[i]->onFrame();

    calls_.runDue(clock_.gameTime(), *scene_);
    scene_->endFrame(clock_.gameTime());
}

void Engine::behaviourFixedSteps() {
    // Behaviours made during the steps wait for the next one; those before stay where they are.
    const auto& behaviours = scene_->behaviours();
    const std::size_t n = behaviours.size();
    for (std::size_t i = 0; i < n;) {
        if (!behaviours[i]->type().ownStep) {
            if (behaviours[i]->live()) behaviours[i]->onFixedStep();
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < n && behaviours[end]->type().ownStep) ++end;
        // An own step may read its parents' placement; their kept world placements are made now, so
        // that side by side they are only read.
        for (std::size_t k = i; k < end; ++k)
            if (behaviours[k]->hasOwner())
                if (const GameObject* parent = behaviours[k]->object().parent()) parent->worldMatrix();
        workers_.forEach(end - i, [&behaviours, first = i](std::size_t begin, std::size_t stop) {
            for (std::size_t k = first + begin; k < first + stop; ++k)
                if (Behaviour* b = behaviours[k]; b->live()) b->type().ownStep(*b);
        });
        for (; i < end; ++i)
            if (behaviours[i]->live()) behaviours[i]->onFixedStep();
    }
}

void Engine::resetWorld() {
    // Systems hear of it first, while the scene still holds its objects.
    for (EngineSystem* s : systems_) s->sceneClearing();
    scene_->clear();
    calls_.clear();
    clock_ = Clock{};
}

}  // namespace cw
