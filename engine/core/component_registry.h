#pragma once
// Component types by the name content files use for them ("MeshView", "Body", "menu").
// Each engine folder and the game register their types; the loader asks the registry to make them.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

namespace cw {

class ComponentRegistry {
public:
    // Makes a component from its JSON description; throws ContentError naming the field at fault.
    using Factory = std::function<std::unique_ptr<Component>(const Json&)>;

    void add(std::string type, Factory factory);

    // A component class T with `static const FieldTable<T>& fields()`.
    template <class T>
    void addWithFields() {
        add(T::kind, [](const Json& j) {
            auto c = std::make_unique<T>();
            T::fields().load(*c, j, {"type", "enabled"});
            if (j.contains("enabled")) {
                bool e = true;
                readJson(j["enabled"], e);
                c->setEnabled(e);
            }
            return std::unique_ptr<Component>(std::move(c));
        });
    }

    // A behaviour class T (see BehaviourOf).
    template <class T>
    void addBehaviour() {
        const BehaviourType& type = T::staticType();
        add(type.name, [&type](const Json& j) {
            std::unique_ptr<Behaviour> b = type.create();
            Json fields = j;
            fields.erase("type");
            type.loadFields(*b, fields);
            return std::unique_ptr<Component>(std::move(b));
        });
    }

    bool has(const std::string& type) const { return factories_.count(type) > 0; }
    std::unique_ptr<Component> create(const Json& description) const;

private:
    std::map<std::string, Factory> factories_;
};

// Registers MeshView, Camera, Light and Emitter.
void registerCoreComponents(ComponentRegistry& registry);

}  // namespace cw
