#pragma once
// What the autopilot swims toward in each mini game, read from the scene as a player sees it: the
// bubble switch, the nearest dirt on the glass, the nearest piranha (led by its motion), the nearest
// live hoop, the nearest gem in reach, and in the free swim a wander between random points.
#include <cstdint>
#include <optional>
#include <random>
#include <unordered_map>

#include "engine/core/object_id.h"
#include "engine/core/scene.h"

class TargetPicker {
public:
    explicit TargetPicker(std::uint64_t seed) : random_(seed) {}

    // Forget what was seen in an earlier game.
    void reset();
    // The point to steer to now in game `game`, for a swimmer at `position` moving at `speed`;
    // none when there is nothing to chase. `seconds` is the game time since the last call.
    std::optional<cw::Vec3> pick(int game, const cw::Scene& scene, cw::Vec3 position, float speed,
                                 double seconds);

private:
    cw::Vec3 velocityOf(const cw::GameObject& object, double seconds);
    cw::Vec3 wander(cw::Vec3 position);

    std::mt19937_64 random_;
    std::unordered_map<std::uint64_t, cw::Vec3> lastPositions_;
    std::unordered_map<std::uint64_t, cw::Vec3> seenPositions_;
    std::optional<cw::Vec3> waypoint_;
};

// A hoop still to be swum through: its colour is not the grey of a done hoop.
bool hoopIsLive(const cw::GameObject& hoop);
