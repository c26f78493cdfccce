#pragma once
// The swim step shared by the fish and the piranhas, run once per fixed step by their behaviours:
// 1. push: a plain force of `swimPush` along the swimmer's nose (world axes), applied at the next
//    physics step, so it acts on whatever mass the template gives;
// 2. speed cap: if the body's speed (as the last physics step left it) exceeds maxSpeed, its velocity
//    becomes its own direction x maxSpeed;
// 3. steering, only with a target point: the nose turns toward the point by at most
//    rotSpeed x step length radians and the object looks along the new nose with the world up as up.
// A swimmer without a Body (`body` null) is steered but not pushed.
#include <optional>

#include "engine/core/game_object.h"

namespace cw {
class Body;
}

namespace tank {

constexpr float swimPush = 100.0f;

// What the steering of one step used: the direction to the target and the greatest turn (radians).
struct SwimTurn {
    cw::Vec3 targetDir{0.0f};
    float turnFrac = 0.0f;
};

// Runs one swim step; returns the turn it made, or nothing when there was no target to steer to.
std::optional<SwimTurn> swimStep(cw::GameObject& swimmer, cw::Body* body, float maxSpeed, float rotSpeed,
                                 std::optional<cw::Vec3> target);

}  // namespace tank
