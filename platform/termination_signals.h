#pragma once
// SIGTERM, SIGINT and SIGHUP end the game as a quit does, in every mode: the loop that runs the game
// asks `terminationSignal()` between frames (the console also between commands, and while it waits for
// input through `terminationWakeFd()`), leaves as on a quit, which saves what the player has earned, and
// the process exits with status 128 + the signal.
//
// The handler only records the signal and writes one byte into a pipe; nothing else runs in it. After
// the first such signal the default action is back, so a second one ends the process at once (a player
// whose quit hangs can still end it). Crash signals (SIGSEGV, SIGABRT) are not handled here.
namespace cw {

// Installs the handlers; call once, early in main, before any thread starts. Interrupted system calls
// are restarted, so no other code of the game sees EINTR because of it.
void catchTerminationSignals();

// The termination signal that arrived, or 0.
int terminationSignal();

// A file descriptor that becomes readable once a termination signal has arrived (-1 before
// catchTerminationSignals), for a wait on input that must also end then.
int terminationWakeFd();

}  // namespace cw
