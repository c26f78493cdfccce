/*
 * Ties field names to the members of each render component, so that their values can be reached by
 * name. Each table is built on the first call and then shared by all components of its type.
 */
#include "engine/core/render_components.h"

namespace cw {

// The quoted names are separate from the C++ members: renaming a member leaves the name in the
// table as it was, and a new member is not in the table until it gets a line here.
const FieldTable<MeshView>& MeshView::fields() {
    static const auto table = FieldTable<MeshView>{}
                                  .add("mesh", &MeshView::mesh)
                                  .add("color", &MeshView::color)
                                  .add("texture", &MeshView::texture)
                                  .add("transparent", &MeshView::transparent)
                                  .add("emission", &MeshView::emission);
    return table;
}

const FieldTable<Camera>& Camera::fields() {
    // A function-local static is initialised once, even when threads race to it, and the reference
    // returned stays valid until the program exits.
    static const auto table = FieldTable<Camera>{}
                                  .add("fieldOfView", &Camera::fieldOfView)
                                  .add("aspect", &Camera::aspect)
                                  .add("nearPlane", &Camera::nearPlane)
                                  .add("farPlane", &Camera::farPlane)
                                  .add("background", &Camera::background);
    return table;
}

const FieldTable<Light>& Light::fields() {
    static const auto table = FieldTable<Light>{}
                                  .add("directional", &Light::directional)
                                  .add("color", &Light::color)
                                  .add("intensity", &Light::intensity);
    return table;
}

// The particles, the carry and the burst flag are left out: they are running state of the
// simulation, not settings.
const FieldTable<Emitter>& Emitter::fields() {
    static const auto table = FieldTable<Emitter>{}
                                  .add("emitting", &Emitter::emitting)
                                  .add("rate", &Emitter::rate)
                                  .add("lifetime", &Emitter::lifetime)
                                  .add("size", &Emitter::size)
                                  .add("velocity", &Emitter::velocity)
                                  .add("spread", &Emitter::spread)
                                  .add("box", &Emitter::box)
                                  .add("color", &Emitter::color)
                                  .add("texture", &Emitter::texture)
                                  .add("burst", &Emitter::burst);
    return table;
}

}  // namespace cw
