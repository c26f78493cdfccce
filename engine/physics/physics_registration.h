#pragma once
// Makes bodies and colliders describable in scene and template files:
//   {"type": "Body", "mass": 1, "drag": 0, "angularDrag": 0.05, "useGravity": true,
//    "isKinematic": false, "maxAngularVelocity": 7}
//   {"type": "BoxShape", "size": [1, 1, 1], "center": [0, 0, 0], "isTrigger": false, "enabled": true}
//   {"type": "SphereShape", "radius": 0.5, ...}
//   {"type": "CapsuleShape", "radius": 0.5, "height": 2, "direction": 1, ...}
#include "engine/core/component_registry.h"

namespace cw {

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace cw
