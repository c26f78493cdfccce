#include "game/saved_state.h"

#include <mutex>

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

}  // namespace

void open(std::string_view password) {
    std::lock_guard lock(storeMutex());
    if (cw::PreferencesStore* store = gameContext().prefs) store->open(password, savedKeys::storeSalt);
}

int read(std::string_view key, int fallback) {
    std::lock_guard lock(storeMutex());
    cw::PreferencesStore* store = gameContext().prefs;
    return store ? store->readInt(key, fallback) : fallback;
}

void write(std::string_view key, int value) {
    std::lock_guard lock(storeMutex());
    if (cw::PreferencesStore* store = gameContext().prefs) store->writeInt(key, value);
}

bool writeAndSave(std::string_view key, int value) {
    std::lock_guard lock(storeMutex());
    cw::PreferencesStore* store = gameContext().prefs;
    if (!store) return false;
    store->writeInt(key, value);
    if (store->save()) return true;
    cw::logLine("GAME", "saving the game's state failed; the next save tries again");
    return false;
}

}  // namespace savedState
