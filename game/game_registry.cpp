#include "game/game_registry.h"

#include "game/menu.h"

void registerGameComponents(cw::ComponentRegistry& registry) {
    registry.addBehaviour<menu>();
}

void resetGameState() {
    menu::resetShared();
}
