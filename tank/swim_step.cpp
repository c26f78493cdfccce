/*
 * Drives one swimmer for one step: thrust, then speed cap, then an optional turn whose figures go
 * back to the caller.
 */
#include "tank/swim_step.h"

#include "engine/core/clock.h"
#include "engine/physics/body.h"

namespace tank {

std::optional<SwimTurn> swimStep(cw::GameObject& swimmer, cw::Body* body, float maxSpeed, float rotSpeed,
                                 std::optional<cw::Vec3> target) {
    const cw::Vec3 forward = swimmer.forward();
    if (body) {
        body->addForce(forward * swimPush, cw::Push::force);
        const cw::Vec3 velocity = body->velocity();
        const float speed = glm::length(velocity);
        // With maxSpeed 4, velocity (0, 0, 10) becomes (0, 0, 4); a non-negative maxSpeed also
        // rules out dividing by zero.
        if (speed > maxSpeed) body->setVelocity(velocity / speed * maxSpeed);
    }
    if (!target) return std::nullopt;
    SwimTurn turn;
    // Not normalised, so its length is the distance to the target.
    turn.targetDir = *target - swimmer.position();
    turn.turnFrac = rotSpeed * static_cast<float>(cw::fixedStepSeconds);
    const cw::Vec3 nose = cw::rotateTowards(forward, turn.targetDir, turn.turnFrac);
    swimmer.setRotation(cw::lookRotation(nose, cw::worldUp));
    return turn;
}

}  // namespace tank
