#pragma once
// The one way game code reads and writes the saved state in the preferences store of gameContext().
//
// Two rules keep what the player earned:
// - A value is saved only after it was loaded. A key this run has not read yet (since the store was
//   opened) holds nothing the game knows, so writing it would put a start value (coins 0 before the
//   first frame's start step read them) over what the player has on disk: such a write is refused with a
//   log line, and so is the whole save it belongs to.
// - One game event, one save. An event that changes several keys (a purchase: the good and the coins; a
//   share: the coins and the day; a won level: the lock and the coins) hands them all to one
//   `writeAndSave`, and the store replaces its file atomically, so a crash leaves all of it or none.
//
// The store is used by one thread at a time: the app saves the coins when it goes to the background, and
// on a phone that notification arrives on the system's thread while the main loop may be writing (a win
// unlocking a level, the shop storing a purchase). Every access below therefore takes one lock around
// the store's read, write and save. Without an open store (no context yet, or the app is shutting down)
// reads give the fallback and writes do nothing.
#include <initializer_list>
#include <string_view>

namespace savedState {

// A key (it must outlive the call: a temporary of the calling expression will do) and its value.
struct Value {
    std::string_view key;
    int value;
};

// Opens the store with the device's identifier as the password and the game's fixed salt; no key counts
// as loaded afterwards.
void open(std::string_view password);

// The stored integer under `key`, or `fallback` when it is missing or unreadable; `key` is loaded from
// now on.
int read(std::string_view key, int fallback);
// The same, brought into [low, high]: the store's key comes from an identifier anyone on the machine can
// read, so what it holds may have been written by someone else, and the game must stay sound whatever it
// says. A value outside is logged once per read and taken as the nearest bound.
int readWithin(std::string_view key, int fallback, int low, int high);

// Writes the values in memory; they reach the disk with the next save. False (and nothing written) when
// one of the keys was never loaded.
bool write(std::initializer_list<Value> values);

// Writes the values and saves the store at once, in one save. Returns whether the save succeeded; after
// a failed save the values stay in memory and the next save tries again.
bool writeAndSave(std::initializer_list<Value> values);

}  // namespace savedState
