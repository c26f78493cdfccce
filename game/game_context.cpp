/*
 * Holds the single GameContext, created empty on the first call.
 */
#include "game/game_context.h"

GameContext& gameContext() {
    static GameContext context;
    return context;
}
