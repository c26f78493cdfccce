#pragma once
// The one way game code reads and writes the saved state in the preferences store of gameContext().
//
// The store is used by one thread at a time: the app saves the coins when it goes to the background,
// and on a phone that notification arrives on the system's thread while the main loop may be writing
// (a win unlocking a level, the shop storing a purchase). Every access below therefore takes one lock
// around the store's read, write and save. Without an open store (no context yet, or the app is
// shutting down) reads give the fallback and writes do nothing.
#include <string_view>

namespace savedState {

// Opens the store with the device's identifier as the password and the game's fixed salt.
void open(std::string_view password);

// The stored integer under `key`, or `fallback` when it is missing or unreadable.
int read(std::string_view key, int fallback);

// Writes `value` under `key` in memory; it reaches the disk with the next save.
void write(std::string_view key, int value);

// Writes `value` under `key` and saves the store at once. Returns whether the save succeeded.
bool writeAndSave(std::string_view key, int value);

}  // namespace savedState
