/*
 * Maps the type name in a component's JSON to the factory registered under it and runs that
 * factory. Types must be registered before content that names them is loaded, since an unknown
 * name is an error.
 */
#include "engine/core/component_registry.h"

#include "engine/core/render_components.h"

namespace cw {

// Adding a name a second time replaces the earlier factory.
void ComponentRegistry::add(std::string type, Factory factory) { factories_[std::move(type)] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::create(const Json& description) const {
    if (!description.is_object()) throw ContentError("a component must be an object");
    auto type = description.find("type");
    if (type == description.end() || !type->is_string()) throw ContentError("a component needs a \"type\" text");
    auto factory = factories_.find(type->get<std::string>());
    if (factory == factories_.end())
        throw ContentError("component type '" + type->get<std::string>() + "' is not known");
    try {
        return factory->second(description);
    } catch (const ContentError& e) {
        // The factory's message names just the field, so the component type is put in front; the
        // object and file are added further out by the content loader.
        throw ContentError("component '" + type->get<std::string>() + "': " + e.what());
    }
}

void registerCoreComponents(ComponentRegistry& registry) {
    registry.addWithFields<MeshView>();
    registry.addWithFields<Camera>();
    registry.addWithFields<Light>();
    registry.addWithFields<Emitter>();
}

}  // namespace cw
