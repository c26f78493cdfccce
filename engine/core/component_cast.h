#pragma once
// componentCast<T>(component): the same answer as dynamic_cast<T*>, remembered per dynamic type.
//
// Looking components up by class is the engine's hottest path: every walk over the scene (widget
// layout, drawing, physics, behaviours finding their body) asks each object for its components, and
// with thousands of objects a plain dynamic_cast (which compares type names along the class chain)
// cost more than the walks themselves. Whether, and at which offset, a component of one dynamic type is
// a T never changes, so each thread keeps that answer per (T, dynamic type) after the first cast.
#include <cstddef>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/component.h"

namespace cw {

template <class T>
T* componentCast(Component* component) {
    if (!component) return nullptr;
    constexpr std::ptrdiff_t notAT = std::numeric_limits<std::ptrdiff_t>::min();  // no offset is this large
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> known;
    const std::type_info* type = &typeid(*component);
    auto* bytes = reinterpret_cast<char*>(component);
    if (auto found = known.find(type); found != known.end())
        return found->second == notAT ? nullptr : reinterpret_cast<T*>(bytes + found->second);
    T* cast = dynamic_cast<T*>(component);
    known.emplace(type, cast ? reinterpret_cast<const char*>(cast) - bytes : notAT);
    return cast;
}

template <class T>
const T* componentCast(const Component* component) {
    return componentCast<T>(const_cast<Component*>(component));
}

}  // namespace cw
