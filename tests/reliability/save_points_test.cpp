// A played session killed at every one of its save points loses no part of a game event: whatever the
// store holds afterwards is the state after a whole number of events. The game binary runs with a
// preloaded library that counts rename(2) calls, every save's last step, and sends SIGKILL just before
// or just after the chosen one.
#include <gtest/gtest.h>

#include <map>

#include "app/game_session.h"
#include "game/saved_keys.h"
#include "game_process.h"
#include "platform/prefs_store.h"
#include "ui/catalogue.h"

namespace {

using Values = std::map<std::string, int>;

constexpr int today = 77;
const std::string deviceId = "save-points-device";

// A game left by back (the coins), a win (the bubbles game, which keeps the level of the game before:
// its lock and its bonus), a purchase (a crab: the good and its price), the shop closed (the coins), a
// share (the picture, then the bonus and the day) and the quit (the coins).
const std::string playedSession =
    "frames 2\n"
    "click-child \"content panel\" 2\nframes 1\nclick pickLevel1\nwait "
    "0.5\nkey back\nwait 1.5\n"
    "click-child \"content panel\" 1\nwait 0.5\nmove Player -30 4.5 0\nwait 5\n"
    "click shopButton\nwait 4.1\nclick-child \"shop content panel\" 0\nclick "
    "confirmYes\nwait 2.1\n"
    "click closeShop\n"
    "click-child \"content panel\" 7\nwait 1\n"
    "quit\n";

std::vector<std::string> arguments(const std::filesystem::path& data) {
    return {"--headless", "--seed",        "5",
            "--data-dir", data.string(),   "--device-id",
            deviceId,     "--day-of-year", std::to_string(today)};
}

GameRun play(const TempFolder& folder, const std::filesystem::path& data,
             std::vector<std::string> environment) {
    environment.insert(
        environment.end(),
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LD_PRELOAD=" KILL_AT_RENAME_LIBRARY,
         // A sanitized binary accepts a library preloaded before its runtime.
         "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
    std::vector<std::string> command = arguments(data);
    command.insert(command.begin(), CORALWICK_BINARY);
    return GameProcess(folder, command, environment, playedSession).finish();
}

// Every value in the store of `data`, as the next run reads it.
Values stored(const std::filesystem::path& data) {
    Values values;
    cw::EncryptedPreferencesStore store(data / prefsFileName);
    store.open(deviceId, savedKeys::storeSalt);
    const auto take = [&](const std::string& key) {
        const int missing = -123456789;
        if (const int value = store.readInt(key, missing); value != missing) values[key] = value;
    };
    take(std::string(savedKeys::coins));
    take(std::string(savedKeys::shareDay));
    for (int game = 0; game < savedKeys::gameLockCount; ++game) take(savedKeys::gameLockKey(game));
    for (int item = 0; item < savedKeys::itemCount; ++item) take(savedKeys::itemKey(item));
    return values;
}

int valueOr(const Values& values, const std::string& key, int fallback) {
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

// Empty when `after` follows `before` by whole events; else what is torn. Coins may also rise by play.
std::string tornEvent(const Values& before, const Values& after) {
    const int coinsBefore = valueOr(before, "Coins", savedKeys::defaultCoins(0));
    const int coinsAfter = valueOr(after, "Coins", savedKeys::defaultCoins(0));
    for (int item = 0; item < savedKeys::itemCount; ++item) {
        const std::string key = savedKeys::itemKey(item);
        const int bought = valueOr(after, key, 0) - valueOr(before, key, 0);
        if (bought != 0 && coinsAfter != coinsBefore - bought * catalogue::goods[std::size_t(item)].price)
            return key + " changed by " + std::to_string(bought) + " but the coins went from " +
                   std::to_string(coinsBefore) + " to " + std::to_string(coinsAfter);
    }
    if (valueOr(after, "shareDay", -1) != valueOr(before, "shareDay", -1) && coinsAfter < coinsBefore + 100)
        return "the share's day without its bonus";
    for (int game = 0; game < savedKeys::gameLockCount; ++game) {
        const std::string key = savedKeys::gameLockKey(game);
        if (valueOr(after, key, 1) != valueOr(before, key, 1) && coinsAfter <= coinsBefore)
            return key + " opened without the win's coins";
    }
    return {};
}

TEST(SavePoints, AKillAtEverySavePointLeavesWholeEventsOnly) {
    TempFolder folder;
    const std::filesystem::path log = folder.path() / "renames.txt";
    const std::filesystem::path whole = folder.path() / "whole";
    const GameRun full = play(folder, whole, {"CORALWICK_RENAME_LOG=" + log.string()});
    ASSERT_EQ(full.status, 0) << full.out << full.err;
    const std::vector<std::string> savePoints = linesOf(readWholeFile(log));
    const Values end = stored(whole);
    // The session did what it is meant to: a win, a purchase and a share, all on the disk.
    ASSERT_EQ(valueOr(end, "gameLock1", 1), 2) << full.err;
    ASSERT_EQ(valueOr(end, "item0", 0), 1) << full.err;
    ASSERT_EQ(valueOr(end, "shareDay", -1), today) << full.err;
    ASSERT_GE(savePoints.size(), 5u);

    Values previous;  // after the save before this one: nothing on the disk yet
    for (std::size_t n = 1; n <= savePoints.size(); ++n) {
        Values afterThis;
        for (const char* when : {"before", "after"}) {
            SCOPED_TRACE("killed " + std::string(when) + " save point " + std::to_string(n) + " (" +
                         savePoints[n - 1] + ")");
            const std::filesystem::path data = folder.path() / ("killed-" + std::to_string(n) + when);
            const GameRun run = play(folder, data,
                                     {"CORALWICK_KILL_AT_RENAME=" + std::to_string(n),
                                      std::string("CORALWICK_KILL_WHEN=") + when});
            ASSERT_EQ(run.signal, SIGKILL) << run.err;
            const Values found = stored(data);
            if (std::string(when) == "before") {
                EXPECT_EQ(found, previous) << "a kill before a save leaves the save before it";
            } else {
                EXPECT_EQ(tornEvent(previous, found), "");
                afterThis = found;
            }
        }
        previous = afterThis;
    }
    EXPECT_EQ(previous, end) << "the last save point is the end of the session";
    RecordProperty("savePoints", static_cast<int>(savePoints.size()));
}

}  // namespace
