#include "tank/swim_step.h"

#include "engine/core/clock.h"
#include "engine/physics/body.h"

namespace tank {

std::optional<SwimTurn> swimStep(cw::GameObject& swimmer, float maxSpeed, float rotSpeed,
                                 std::optional<cw::Vec3> target) {
    if (cw::Body* body = swimmer.get<cw::Body>()) {
        body->addForce(swimmer.forward() * swimPush, cw::ForceMode::force);
        if (body->speed() > maxSpeed) body->setVelocity(glm::normalize(body->velocity()) * maxSpeed);
    }
    if (!target) return std::nullopt;
    SwimTurn turn;
    turn.targetDir = *target - swimmer.position();
    turn.turnFrac = rotSpeed * static_cast<float>(cw::fixedStepSeconds);
    const cw::Vec3 nose = cw::rotateTowards(swimmer.forward(), turn.targetDir, turn.turnFrac);
    swimmer.setRotation(cw::lookRotation(nose, cw::worldUp));
    return turn;
}

}  // namespace tank
