#pragma once
// A call bound in a scene file to a widget event, such as a button's click:
//   {"object": "Player", "behaviour": "menu", "call": "onPause"}            a call without argument
//   {"object": "pickLevel", "behaviour": "levelPanel", "call": "chooseLevel", "argument": 3}
// Invoking it finds the object by name when it runs (an active one first, else an inactive one through
// the inspection look-up), then its behaviour by class name, and runs the named operation through
// Behaviour::invoke. A binding that cannot be resolved logs one "UI:" line naming the object, the
// behaviour and the call, and runs nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace cw {

class Scene;

struct Binding {
    std::string object;
    std::string behaviour;
    std::string call;
    std::optional<int> argument;

    // Returns whether the operation ran.
    bool invoke(Scene& scene) const;
};

// Content readers: one binding object, or a list of them; unknown keys and wrong types are refused.
void readJson(const Json& j, Binding& out);
void readJson(const Json& j, std::vector<Binding>& out);

// Runs each binding in order.
void invokeAll(const std::vector<Binding>& bindings, Scene& scene);

}  // namespace cw
