/*
 * Passes integers between the game and the preferences store under one mutex, and remembers which
 * keys have been read. open clears that memory, read and readWithin add to it, and write and
 * writeAndSave consult it before changing anything. A caller therefore opens the store, reads a
 * key and only then writes it.
 */
#include "game/saved_state.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "game/game_context.h"
#include "game/saved_keys.h"
#include "platform/prefs_store.h"

namespace savedState {
namespace {

std::mutex& storeMutex() {
    static std::mutex mutex;
    return mutex;
}

// The keys read since the store was opened. Guarded by storeMutex().
std::set<std::string, std::less<>>& loadedKeys() {
    // The set holds its own strings, since a caller's key may be a temporary. The transparent
    // comparison lets a string_view be looked up without building a string.
    static std::set<std::string, std::less<>> keys;
    return keys;
}

// Writes the values into `store` when every key was loaded; call with storeMutex() held.
bool writeLoaded(cw::PreferencesStore& store, std::initializer_list<Value> values) {
    // All keys are checked before the first write, so one unloaded key leaves the whole group
    // unwritten.
    for (const Value& v : values) {
        if (!loadedKeys().contains(v.key)) {
            cw::logLine("GAME", "not saving " + std::string(v.key) + ": it was never loaded in this run");
            return false;
        }
    }
    for (const Value& v : values) store.writeInt(v.key, v.value);
    return true;
}

}  // namespace

void open(std::string_view password) {
    std::lock_guard lock(storeMutex());
    loadedKeys().clear();
    if (cw::PreferencesStore* store = gameContext().prefs) store->open(password, savedKeys::storeSalt);
}

int read(std::string_view key, int fallback) {
    std::lock_guard lock(storeMutex());
    cw::PreferencesStore* store = gameContext().prefs;
    if (!store) return fallback;
    // The key is marked even if the store has no value for it, so a first save can follow. Without
    // a store it stays unmarked.
    loadedKeys().emplace(key);
    return store->readInt(key, fallback);
}

int readWithin(std::string_view key, int fallback, int low, int high) {
    // The lock is taken inside read. Taking it here as well would deadlock, as std::mutex is not
    // recursive.
    const int stored = read(key, fallback);
    if (stored >= low && stored <= high) return stored;
    const int within = stored < low ? low : high;
    cw::logLine("GAME", "the stored " + std::string(key) + " " + std::to_string(stored) + " is outside " +
                            std::to_string(low) + " to " + std::to_string(high) + "; using " +
                            std::to_string(within));
    return within;
}

bool write(std::initializer_list<Value> values) {
    std::lock_guard lock(storeMutex());
    cw::PreferencesStore* store = gameContext().prefs;
    return store && writeLoaded(*store, values);
}

bool writeAndSave(std::initializer_list<Value> values) {
    std::lock_guard lock(storeMutex());
    cw::PreferencesStore* store = gameContext().prefs;
    // The same lock covers the writes and the save, so no other thread's change can come between
    // them.
    if (!store || !writeLoaded(*store, values)) return false;
    if (store->save()) return true;
    cw::logLine("GAME", "saving the game's state failed; the next save tries again");
    return false;
}

}  // namespace savedState
