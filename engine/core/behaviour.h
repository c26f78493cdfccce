#pragma once
// A behaviour is a component with hooks, each optional. Every behaviour class publishes a table of its
// operations by name (no argument, or one int); the same table serves delayed and repeating calls and
// the button bindings of the scene files.
//
// Hooks run only while the object is active in the tree and the behaviour is enabled:
// - onCreate: once, when the object is first active (at scene load, or inside the copy of a template);
// - onStart: once, before the behaviour's first fixed step and first frame;
// - onFixedStep: every fixed step (0.02 game seconds), before the physics step;
// - the own step (BehaviourTypeBuilder::ownStep), for classes that declare one: every fixed step, just
//   before onFixedStep, the part of the step that reads and writes only the behaviour's own object
//   tree and components (see Engine::frame for how such steps share out over the engine's workers);
// - onFrame: every frame;
// - onContact / onTrigger: when the object's body begins to touch another, solid or through a trigger.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace cw {

class Engine;
class Scene;
class Behaviour;

// One named operation of a behaviour class.
struct Operation {
    std::string name;
    bool takesInt = false;
    std::function<void(Behaviour&, int)> run;
};

// What the engine knows of a behaviour class: its name, its content fields and its operations.
struct BehaviourType {
    std::string name;
    std::vector<Operation> operations;
    // The class's own step, if it declares one (BehaviourTypeBuilder::ownStep).
    void (*ownStep)(Behaviour&) = nullptr;
    std::function<void(Behaviour&, const Json&)> loadFields;
    std::function<std::unique_ptr<Behaviour>()> create;

    const Operation* find(std::string_view operation) const;
};

class Behaviour : public Component {
public:
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onFixedStep() {}
    virtual void onContact(GameObject& /*other*/) {}
    virtual void onTrigger(GameObject& /*other*/) {}

    virtual const BehaviourType& type() const = 0;
    std::string_view typeName() const override { return type().name; }

    // Runs the named operation now. An unknown name, or a missing or extra argument, is a programming
    // error: it is logged (and stops a debug build) and nothing runs; returns whether it ran.
    bool invoke(std::string_view operation, std::optional<int> argument = std::nullopt);

    // Named calls on the game clock (see named_calls.h).
    void callLater(std::string_view operation, float delaySeconds);
    void callRepeating(std::string_view operation, float firstSeconds, float everySeconds);
    void cancelCall(std::string_view operation);
    void cancelAllCalls();
    bool isCalling(std::string_view operation) const;

    Engine& engine() const;
    Scene& scene() const;

    // Whether the hooks run now: created, enabled and active in the tree, not destroyed.
    bool live() const;
    bool created() const { return created_; }
    bool started() const { return started_; }

private:
    friend class Scene;
    bool checkOperation(std::string_view operation) const;
    bool registered_ = false;
    bool created_ = false;
    bool started_ = false;
};

// Declares the operations and content fields of a behaviour class T.
template <class T>
class BehaviourTypeBuilder {
public:
    explicit BehaviourTypeBuilder(BehaviourType& type) : type_(type) {}

    BehaviourTypeBuilder& operation(std::string name, void (T::*fn)()) {
        type_.operations.push_back({std::move(name), false, [fn](Behaviour& b, int) {
                                        (static_cast<T&>(b).*fn)();
                                    }});
        return *this;
    }
    BehaviourTypeBuilder& operation(std::string name, void (T::*fn)(int)) {
        type_.operations.push_back({std::move(name), true, [fn](Behaviour& b, int argument) {
                                        (static_cast<T&>(b).*fn)(argument);
                                    }});
        return *this;
    }
    // The part of every fixed step that touches only the behaviour's own object tree and its
    // components (and reads its parents' placement): no random draws, no named calls, no look-ups,
    // no other object, nothing shared. It
    // runs just before onFixedStep, for the behaviours of a run side by side (Engine::frame). Whatever
    // the class's onFixedStep then does must leave the own steps of the others unchanged: it may not
    // move, change, destroy or (de)activate another behaviour's object.
    template <void (T::*fn)()>
    BehaviourTypeBuilder& ownStep() {
        type_.ownStep = [](Behaviour& b) { (static_cast<T&>(b).*fn)(); };
        return *this;
    }
    template <class F>
    BehaviourTypeBuilder& field(std::string name, F T::*member) {
        fields_.add(std::move(name), member);
        return *this;
    }
    FieldTable<T>& fields() { return fields_; }

private:
    BehaviourType& type_;
    FieldTable<T> fields_;
    template <class>
    friend class BehaviourOf;
};

// Base of every behaviour class T. T declares `static constexpr const char* kind = "name";` and
// `static void describe(BehaviourTypeBuilder<T>&)` listing its operations and content fields.
template <class T>
class BehaviourOf : public Behaviour {
public:
    static const BehaviourType& staticType() {
        static const BehaviourType type = [] {
            BehaviourType t;
            t.name = T::kind;
            BehaviourTypeBuilder<T> builder(t);
            T::describe(builder);
            t.loadFields = [fields = builder.fields_](Behaviour& b, const Json& j) {
                fields.load(static_cast<T&>(b), j);
            };
            t.create = [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); };
            return t;
        }();
        return type;
    }
    const BehaviourType& type() const override { return staticType(); }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace cw
