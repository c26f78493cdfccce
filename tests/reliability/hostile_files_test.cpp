// Files planted in the data folder (by another program of the player's, or by anyone who can write
// there) neither block the game, nor make its saves fail for good, nor let a save write outside the
// folder; and a store rewritten by someone else (its key derives from a world-readable identifier)
// cannot push the game out of its bounds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "game/saved_keys.h"
#include "game_process.h"
#include "platform/prefs_store.h"

namespace {

namespace fs = std::filesystem;

// The game gets this through --device-id and TamperedStore passes the same value to store.open;
// the two must agree, or the game could not open the store the test prepared.
const std::string deviceId = "hostile-files-device";
const std::vector<std::string> display{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};

// Runs the console on `data` (a guard ends a run that hangs: status 124).
GameRun playOn(const TempFolder& folder, const fs::path& data, const std::string& script) {
    // GameProcess finds timeout through PATH, and timeout passes on the game's own exit status, so
    // one check for 0 covers both a failed run and a hung one. The day 12 given here is the value
    // the shareDay check expects.
    return GameProcess(folder,
                       {"timeout", cw::test::childTimeoutSeconds(), CORALWICK_BINARY, "--headless", "--seed", "2", "--data-dir",
                        data.string(), "--device-id", deviceId, "--day-of-year", "12"},
                       display, script)
        .finish();
}

// Opening a FIFO for reading normally blocks until a writer comes, and none does here. A failed
// assertion returns from this helper only; the calling test is marked failed but runs on.
void makeFifo(const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }

// The mask keeps the set-id and sticky bits, so a comparison with owner read and write fails on
// any extra bit. Links are followed.
fs::perms permissionsOf(const fs::path& file) { return fs::status(file).permissions() & fs::perms::all; }

TEST(HostileFiles, PlantedEntriesNeitherBlockNorLeakNorStopTheShareAndItsSaves) {
    TempFolder outside;
    // Lies outside every data folder and is shared by all cases, so a write through a planted link
    // shows as changed text.
    const fs::path victim = outside.write("victim", "precious");
    const struct {
        const char* name;
        std::function<void(const fs::path& data)> plant;
        const char* logged;  // a line the run must log, or nullptr
    } cases[] = {
        {"a FIFO as the store", [](const fs::path& d) { makeFifo(d / "coralwick.prefs"); },
         "kept the unreadable"},
        {"a FIFO as the settings", [](const fs::path& d) { makeFifo(d / "settings.json"); },
         "is not a regular file"},
        {"a folder as the settings", [](const fs::path& d) { fs::create_directory(d / "settings.json"); },
         "is not a regular file"},
        {"100 MB of settings",
         [](const fs::path& d) {
             // The comma expression creates the file through a temporary stream, then yields its
             // path; resize_file extends it to 104857600 bytes without writing them out here.
             fs::resize_file((std::ofstream(d / "settings.json"), d / "settings.json"), 100 << 20);
         },
         "is larger than"},
        {"links and folders at the temporary names",
         [&](const fs::path& d) {
             // Writing through either link would change the victim. The hard link looks like an
             // ordinary file, so refusing symbolic links alone would not protect it; making it
             // needs both scratch folders on one file system.
             fs::create_symlink(victim, d / "coralwick.prefs.tmp");
             fs::create_hard_link(victim, d / "coralwick.jpg.tmp");
             fs::create_directory(d / "coralwick.prefs.tmp-1");
         },
         nullptr},
        {"a stale temporary picture open to all",
         [](const fs::path& d) {
             std::ofstream(d / "coralwick.jpg.tmp") << "old";
             // Gives mode 07677. If the save reused this file and kept its mode, the finished
             // picture would fail the permission check below.
             fs::permissions(d / "coralwick.jpg.tmp", fs::perms::all & ~fs::perms::owner_exec);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path data = folder.path() / "data";
        fs::create_directory(data);
        c.plant(data);
        const GameRun run =
            playOn(folder, data,
                   "frames 2\nclick-child \"content panel\" 7\nwait 1\nget helpInfo\nprefs Coins\n"
                   "prefs shareDay\nquit\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("Thanks"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("{\"key\":\"Coins\",\"value\":350}"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("{\"key\":\"shareDay\",\"value\":12}"), std::string::npos) << run.out;
        // Searching for a null pointer is undefined, so cases without an expected message must
        // skip this.
        if (c.logged) {
            EXPECT_NE(run.err.find(c.logged), std::string::npos) << run.err;
        }
        EXPECT_EQ(readWholeFile(victim), "precious");
        EXPECT_EQ(permissionsOf(data / "coralwick.jpg"), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(permissionsOf(data / prefsFileName), fs::perms::owner_read | fs::perms::owner_write);
    }
}

// Values a tampered store may hold, and what the game makes of them.
TEST(TamperedStore, ValuesOutOfBoundsAreTakenAtTheirBoundsAndEarningsSaturate) {
    // The first three numbers go into the store, the last three are what the game must report: a
    // lock of 99 reads as 6, and -3 as 1.
    const struct {
        const char* name;
        int coins, crabs, glassLock;
        int coinsSeen, crabsPlaced, glassLockSeen;
    } cases[] = {
        {"coins at the edge of an int, a crab count that hangs the start", 2147483645, 100000, 99, 1000000000,
         10, 6},
        {"a crab count that would not fit in memory", 5, 2000000000, 3, 5, 10, 3},
        {"negative values", -40, -7, -3, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path data = folder.path() / "data";
        fs::create_directory(data);
        {
            // The inner scope destroys this store before the game opens the same file.
            cw::EncryptedPreferencesStore store(data / prefsFileName);
            store.open(deviceId, savedKeys::storeSalt);
            store.writeInt(savedKeys::coins, c.coins);
            store.writeInt(savedKeys::itemKey(0), c.crabs);
            store.writeInt(savedKeys::gameLockKey(2), c.glassLock);
            ASSERT_TRUE(store.save());
        }
        // A free swim long enough to be paid a coin, then back.
        const GameRun run = playOn(folder, data,
                                   "frames 2\nstate\nclick-child \"content panel\" 0\nwait 6\ncount good\n"
                                   "key back\nwait 0.5\nstate\nprefs Coins\nquit\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = linesOf(run.out);
        // Only four commands of the script print: state, count, state and prefs, in that order;
        // the indexes below rely on it.
        ASSERT_EQ(lines.size(), 4u) << run.out;
        const nlohmann::json first = nlohmann::json::parse(lines[0]), last = nlohmann::json::parse(lines[2]);
        EXPECT_EQ(first["coins"], c.coinsSeen);
        EXPECT_EQ(first["gameLock"][2], c.glassLockSeen);
        EXPECT_EQ(nlohmann::json::parse(lines[1])["count"], c.crabsPlaced);
        // Six seconds of swimming pay one coin: 5 becomes 6, -40 is taken as 0 and becomes 1, and
        // 1000000000 stays there.
        const int paid = std::min(c.coinsSeen + 1, 1000000000);
        EXPECT_EQ(last["coins"], paid);
        EXPECT_EQ(nlohmann::json::parse(lines[3])["value"], paid);
    }
}

}  // namespace
