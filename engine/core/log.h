#pragma once
// One log function for every diagnostic line of the engine and the game.
// Lines are tagged by module ("AUDIO: no device, playing silently") and go to SDL's log, which is
// standard error on desktop and logcat on a phone. Never pass a secret (the device identifier) here.
#include <functional>
#include <string>
#include <string_view>

namespace cw {

void logLine(std::string_view module, std::string_view text);

// A line for the quiet sink only (the log file), never standard error nor the observer: another
// library's own chatter that a player need not read in the terminal. Without a sink it is dropped.
void logQuietly(std::string_view module, std::string_view text);
void setQuietLogSink(std::function<void(const std::string&)> sink);

// Every line logged is also handed to the observer, if one is set (the headless console keeps them
// for its `log` command; tests read them). Passing an empty function removes it.
void setLogObserver(std::function<void(const std::string&)> observer);

// Silences the SDL output (tests that check only the observed lines).
void setLogToStderr(bool enabled);

}  // namespace cw
