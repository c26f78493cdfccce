/*
 * Runs a behaviour's operations by name, at once through invoke or later through the engine's
 * named calls. Both routes look the name up in the class's operation table first, so a misspelt
 * name is reported where it is used and not when the call falls due. Scheduling and cancelling
 * reach the engine through the owning object's scene, so they need a behaviour whose object is in
 * a scene.
 */
#include "engine/core/behaviour.h"

#include <cassert>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace cw {

const Operation* BehaviourType::find(std::string_view operation) const {
    for (const auto& op : operations)
        if (op.name == operation) return &op;
    return nullptr;
}

bool Behaviour::checkOperation(std::string_view operation) const {
    if (type().find(operation)) return true;
    logLine("CORE", std::string(type().name) + " has no operation named '" + std::string(operation) +
                        "'; add it to " + type().name + "::describe");
    assert(false && "unknown operation name");
    return false;
}

bool Behaviour::invoke(std::string_view operation, std::optional<int> argument) {
    const Operation* op = type().find(operation);
    // The lookup inside checkOperation fails again, which logs the name, asserts in a debug build
    // and otherwise returns false.
    if (!op) return checkOperation(operation);
    if (op->takesInt != argument.has_value()) {
        logLine("CORE", std::string(type().name) + "." + op->name +
                            (op->takesInt ? " needs an int argument" : " takes no argument"));
        assert(false && "operation called with the wrong arguments");
        return false;
    }
    // The 0 only fills the parameter of operations without an argument; their wrappers ignore it.
    op->run(*this, argument.value_or(0));
    return true;
}

Engine& Behaviour::engine() const { return object().scene()->engine(); }
Scene& Behaviour::scene() const { return *object().scene(); }

// hasOwner must be tested before the object() calls, which dereference the owner.
bool Behaviour::live() const {
    return created_ && enabled() && hasOwner() && !object().destroyed() && object().activeInTree();
}

void Behaviour::callLater(std::string_view operation, float delaySeconds) {
    if (!checkOperation(operation)) return;
    Engine& e = engine();
    // The call is filed under the object's id and this component's index, the same pair that
    // cancelCall, cancelAllCalls and isCalling use to find it again.
    e.calls().callLater(object().id(), object().indexOf(*this), operation, e.clock().gameTime(), delaySeconds);
}

void Behaviour::callRepeating(std::string_view operation, float firstSeconds, float everySeconds) {
    if (!checkOperation(operation)) return;
    Engine& e = engine();
    e.calls().callRepeating(object().id(), object().indexOf(*this), operation, e.clock().gameTime(),
                            firstSeconds, everySeconds);
}

void Behaviour::cancelCall(std::string_view operation) {
    engine().calls().cancel(object().id(), object().indexOf(*this), operation);
}

void Behaviour::cancelAllCalls() { engine().calls().cancelAll(object().id(), object().indexOf(*this)); }

bool Behaviour::isCalling(std::string_view operation) const {
    return engine().calls().isPending(object().id(), object().indexOf(*this), operation);
}

}  // namespace cw
