/*
 * Chooses one point per call for the autopilot to swim to, by game number: a named object, the
 * nearest accepted object with a tag, or a random waypoint. Moving targets are led by a velocity
 * taken from their positions in two successive pick() calls. That needs a call on each update with
 * the true time between them, and reset() between games.
 */
#include "app/demo_targets.h"

#include <limits>

#include "app/demo_steering.h"
#include "engine/core/render_components.h"

namespace {

constexpr float tankHalfX = 49.0f, tankHalfZ = 20.0f, tankLow = 3.0f, tankHigh = 30.0f;
constexpr float leadHorizonSeconds = 1.5f;
// Gems are only chased once they have come down into the swimming volume.
constexpr float gemReachHeight = tankHigh - 1.0f;

std::uint64_t key(const cw::GameObject& object) { return object.id().packed(); }

// Returns null when no object passes `accept`; at equal distance the first one found wins.
template <class Accept>
const cw::GameObject* nearest(const cw::Scene& scene, const char* tag, cw::Vec3 from, Accept accept) {
    const cw::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const cw::GameObject* object : scene.findAllByTag(tag)) {
        if (!accept(*object)) continue;
        const float d = glm::length(object->position() - from);
        if (d < bestDistance) {
            bestDistance = d;
            best = object;
        }
    }
    return best;
}

}  // namespace

bool hoopIsLive(const cw::GameObject& hoop) {
    const auto* mesh = hoop.get<cw::MeshView>();
    // A hoop without a mesh has no colour to check and counts as live.
    if (!mesh) return true;
    const cw::Vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    const cw::Vec4 d = mesh->color - grey;
    // Compares squared distance, so 1e-10 means a colour within 0.00001 of grey. This absorbs
    // rounding, while one channel off by 0.01 gives 0.0001 and is live.
    return glm::dot(d, d) >= 1e-10f;
}

void TargetPicker::reset() {
    // The random generator is left alone, so the next game's waypoints continue the sequence.
    lastPositions_.clear();
    waypoint_.reset();
}

cw::Vec3 TargetPicker::velocityOf(const cw::GameObject& object, double seconds) {
    const cw::Vec3 now = object.position();
    cw::Vec3 velocity{0.0f};
    // An object not measured in the previous call, or a zero time step, gives zero velocity, so
    // the target is its present position. A move of 0.3 in 0.1 seconds gives 3 units per second.
    if (auto it = lastPositions_.find(key(object)); it != lastPositions_.end() && seconds > 0.0)
        velocity = (now - it->second) / static_cast<float>(seconds);
    seenPositions_[key(object)] = now;
    return velocity;
}

cw::Vec3 TargetPicker::wander(cw::Vec3 position) {
    // A waypoint is kept until the swimmer is within 4 units. New ones stay off the walls: x
    // within 43, y from 7 to 26, z within 15.
    if (!waypoint_ || glm::length(*waypoint_ - position) < 4.0f) {
        std::uniform_real_distribution<float> x(-tankHalfX + 6.0f, tankHalfX - 6.0f);
        std::uniform_real_distribution<float> y(tankLow + 4.0f, tankHigh - 4.0f);
        std::uniform_real_distribution<float> z(-tankHalfZ + 5.0f, tankHalfZ - 5.0f);
        waypoint_ = cw::Vec3{x(random_), y(random_), z(random_)};
    }
    return *waypoint_;
}

std::optional<cw::Vec3> TargetPicker::pick(int game, const cw::Scene& scene, cw::Vec3 position, float speed,
                                           double seconds) {
    seenPositions_.clear();
    std::optional<cw::Vec3> target;
    const auto any = [](const cw::GameObject&) { return true; };
    switch (game) {
    case 1:
        if (const cw::GameObject* bubbleSwitch = scene.inspectByName("bubbleSwitch"))
            target = bubbleSwitch->position();
        break;
    case 2:
        if (const cw::GameObject* splat = nearest(scene, "splat", position, any)) target = splat->position();
        break;
    case 3:
        if (const cw::GameObject* piranha = nearest(scene, "piranha", position, any))
            target = leadTarget(position, piranha->position(), velocityOf(*piranha, seconds), speed,
                                leadHorizonSeconds);
        break;
    case 4:
        if (const cw::GameObject* hoop = nearest(scene, "hoop", position, hoopIsLive))
            target = hoop->position();
        break;
    case 5: {
        const auto inReach = [](const cw::GameObject& gem) {
            // A caught or landed gem shrinks from its size of 2; it no longer counts.
            return gem.position().y < gemReachHeight && gem.localScale().x > 1.9f;
        };
        if (const cw::GameObject* gem = nearest(scene, "gem", position, inReach))
            target =
                leadTarget(position, gem->position(), velocityOf(*gem, seconds), speed, leadHorizonSeconds);
        break;
    }
    default: target = wander(position); break;
    }
    // Only positions measured in this call survive as the next call's history, so entries for
    // vanished objects cannot pile up. A change of target therefore starts with one call at zero
    // velocity.
    lastPositions_.swap(seenPositions_);
    return target;
}
