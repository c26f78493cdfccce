/*
 * Steps an autopilot before each frame; the player's first input destroys it, and the empty
 * pointer then makes later calls do nothing.
 */
#include "app/attract_mode.h"

#include "app/demo.h"
#include "engine/core/log.h"

AttractMode::AttractMode(GameSession& session, std::vector<int> games)
    : session_(session), games_(std::move(games)), pilot_(std::make_unique<Autopilot>(session_, games_, nullptr)) {}

AttractMode::~AttractMode() = default;

void AttractMode::beforeFrame(bool playerActed) {
    if (!pilot_) return;
    if (playerActed) {
        pilot_.reset();  // lets go of the stick
        cw::logLine("DEMO", "the player took over");
        return;
    }
    // Replaced before the update, so the new round starts in this same frame.
    if (pilot_->done()) pilot_ = std::make_unique<Autopilot>(session_, games_, nullptr);
    pilot_->update();
}
