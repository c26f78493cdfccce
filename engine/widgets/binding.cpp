/*
 * Reads bindings from JSON and runs them against a scene. Names are checked for presence when read
 * but resolved at each invoke(), so a binding may name an object that appears later, and one that
 * fails is logged and returns false.
 */
#include "engine/widgets/binding.h"

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace cw {
namespace {

std::string describe(const Binding& b) { return "'" + b.object + "' / '" + b.behaviour + "' / '" + b.call + "'"; }

}  // namespace

bool Binding::invoke(Scene& scene) const {
    GameObject* target = scene.findByName(object);
    if (!target) target = scene.inspectByName(object);
    if (!target) {
        logLine("UI", "binding " + describe(*this) + " not run: no object named '" + object + "'");
        return false;
    }
    Behaviour* b = target->behaviour(behaviour);
    if (!b) {
        logLine("UI", "binding " + describe(*this) + " not run: the object has no behaviour '" + behaviour + "'");
        return false;
    }
    // Behaviour::invoke logs an unknown operation or a wrong argument itself.
    return b->invoke(call, argument);
}

// Fills a local binding and moves it out at the end, so a ContentError leaves `out` as it was.
void readJson(const Json& j, Binding& out) {
    if (!j.is_object()) throw ContentError("a binding must be an object {\"object\", \"behaviour\", \"call\"}");
    Binding b;
    for (const auto& [key, value] : j.items()) {
        if (key == "object") {
            readJson(value, b.object);
        } else if (key == "behaviour") {
            readJson(value, b.behaviour);
        } else if (key == "call") {
            readJson(value, b.call);
        } else if (key == "argument") {
            // Read through a plain int, so the optional stays empty when the key is absent and an
            // argument of 0 remains distinct from none.
            int argument = 0;
            readJson(value, argument);
            b.argument = argument;
        } else {
            throw ContentError("binding key '" + key + "' is not known (object, behaviour, call, argument)");
        }
    }
    // Checked after the loop because keys may come in any order; an empty string is refused like a
    // missing key.
    if (b.object.empty() || b.behaviour.empty() || b.call.empty())
        throw ContentError("a binding needs \"object\", \"behaviour\" and \"call\"");
    out = std::move(b);
}

void readJson(const Json& j, std::vector<Binding>& out) {
    if (!j.is_array()) throw ContentError("expected a list of bindings");
    // One bad entry throws before `out` is touched, so a list is replaced whole or not at all.
    std::vector<Binding> bindings(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) readJson(j[i], bindings[i]);
    out = std::move(bindings);
}

// Results are ignored, so a binding that cannot run does not stop those after it.
void invokeAll(const std::vector<Binding>& bindings, Scene& scene) {
    // A copy: a binding may change the widget that holds the list.
    const std::vector<Binding> calls = bindings;
    for (const Binding& b : calls) b.invoke(scene);
}

}  // namespace cw
