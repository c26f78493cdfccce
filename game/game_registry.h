#pragma once
// Every behaviour class of the game, registered for the content files, and the reset of the shared
// static state that must not leak from one loaded scene into the next.
#include "engine/core/component_registry.h"

void registerGameComponents(cw::ComponentRegistry& registry);
void resetGameState();
