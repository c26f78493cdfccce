#pragma once
// The keys of the game's saved state in the preferences store, their defaults and the store's salt.
// Every reader and writer builds its key here, so no caller formats a key by hand.
#include <string>
#include <string_view>

namespace savedKeys {

// The fixed salt the store is opened with (the password is the device's unique identifier).
inline constexpr std::string_view storeSalt = "roroduvttttt";

inline constexpr std::string_view coins = "Coins";        // the player's coin count
inline constexpr std::string_view shareDay = "shareDay";  // day of the year of the last daily share
inline constexpr std::string_view gameLockPrefix = "gameLock";
inline constexpr std::string_view itemPrefix = "item";

inline constexpr int gameLockCount = 10;  // lock keys for game numbers 0 to 9
inline constexpr int itemCount = 17;      // owned-count keys for item numbers 0 to 16

inline constexpr int defaultGameLock = 1;  // level 1 is always open
inline constexpr int maxGameLock = 6;      // winning level 5 opens "level 6", which opens nothing more
// The most coins a player can hold; earnings stop there rather than wrap around.
inline constexpr int maxCoins = 1'000'000'000;
inline constexpr int defaultItemCount = 0;
inline constexpr int defaultShareDay = -1;  // no share yet, so the first one is allowed on any day

// Build variants 1, 4 and 6 start with 2500 coins, every other one with 250.
constexpr int defaultCoins(int platformVersion) {
    return platformVersion == 1 || platformVersion == 4 || platformVersion == 6 ? 2500 : 250;
}

// `prefix` followed by `index` in decimal without leading zeros ("gameLock" and 3 give "gameLock3").
inline std::string indexedKey(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

// Highest level the player may choose in game `game`.
inline std::string gameLockKey(int game) { return indexedKey(gameLockPrefix, game); }
// How many of item `item` the player owns.
inline std::string itemKey(int item) { return indexedKey(itemPrefix, item); }

}  // namespace savedKeys
