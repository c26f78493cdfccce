/*
 * Adds the body and three collider types to the caller's registry with their fields, holding no
 * state itself.
 */
#include "engine/physics/physics_registration.h"

#include "engine/physics/body.h"
#include "engine/physics/colliders.h"

namespace cw {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.addWithFields<Body>();
    registry.addWithFields<BoxShape>();
    registry.addWithFields<SphereShape>();
    registry.addWithFields<CapsuleShape>();
}

}  // namespace cw
