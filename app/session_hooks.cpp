/*
 * Connects a window loop to a session: lambdas forward each event, while the key bindings and file
 * operations are handed over as pointers.
 */
#include "app/session_hooks.h"

#include "app/game_session.h"
#include "platform/file_ops.h"

cw::WindowAppHooks sessionWindowHooks(GameSession& session) {
    cw::WindowAppHooks hooks;
    hooks.step = [&session](double seconds) { session.frame(seconds); };
    hooks.onFocusLost = [&session] { session.focusLost(); };
    hooks.onPause = [&session] { session.pausePressed(); };
    hooks.onNextView = [&session] { session.nextViewPressed(); };
    hooks.keys = &session.playerOptions().keys;
    hooks.onBackground = [&session] { session.enterBackground(); };
    hooks.onQuit = [&session] { session.quit(); };
    hooks.screenshotFolder = session.dataDir();
    // With these set, WindowApp writes the bare file name through them and uses the folder only to
    // tell where the picture is.
    hooks.screenshotFiles = &session.dataFolder().files();
    hooks.dataFolder = session.dataDir();
    return hooks;
}
