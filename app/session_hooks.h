#pragma once
// The window loop's hooks for a game session, the same in a desktop window and in a browser page: the
// session runs each frame; losing the focus pauses a running game; the pad's Start pauses; going to
// the background and quitting reach the game's controller as on a phone.
#include "app/window_app.h"

class GameSession;

// `session` must outlive the hooks.
cw::WindowAppHooks sessionWindowHooks(GameSession& session);
