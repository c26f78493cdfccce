#include "engine/core/render_components.h"

namespace cw {

const FieldTable<MeshRenderer>& MeshRenderer::fields() {
    static const auto table = FieldTable<MeshRenderer>{}
                                  .add("mesh", &MeshRenderer::mesh)
                                  .add("color", &MeshRenderer::color)
                                  .add("texture", &MeshRenderer::texture)
                                  .add("transparent", &MeshRenderer::transparent)
                                  .add("emission", &MeshRenderer::emission);
    return table;
}

const FieldTable<Camera>& Camera::fields() {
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

const FieldTable<ParticleEmitter>& ParticleEmitter::fields() {
    static const auto table = FieldTable<ParticleEmitter>{}
                                  .add("emitting", &ParticleEmitter::emitting)
                                  .add("rate", &ParticleEmitter::rate)
                                  .add("lifetime", &ParticleEmitter::lifetime)
                                  .add("size", &ParticleEmitter::size)
                                  .add("velocity", &ParticleEmitter::velocity)
                                  .add("spread", &ParticleEmitter::spread)
                                  .add("box", &ParticleEmitter::box)
                                  .add("color", &ParticleEmitter::color)
                                  .add("texture", &ParticleEmitter::texture)
                                  .add("burst", &ParticleEmitter::burst);
    return table;
}

}  // namespace cw
