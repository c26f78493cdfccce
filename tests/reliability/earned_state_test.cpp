// What the player earned survives every way a run of the real binary can end: before its first frame,
// with a second game on the same data folder, and by SIGTERM, SIGINT or SIGHUP in every mode.
#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "game/saved_keys.h"
#include "game_process.h"
#include "platform/prefs_store.h"

namespace {

const std::string deviceId = "earned-state-device";
const std::vector<std::string> display{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
// The GL driver of a window keeps a few bytes to the end, in a library it has already unloaded; leaks
// are checked on the headless game.
const std::vector<std::string> window{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                      "ASAN_OPTIONS=detect_leaks=0"};

// A data folder whose store holds 260 coins, as a player's would.
struct PlayedFolder {
    TempFolder folder;
    std::filesystem::path data = folder.path() / "data";

    explicit PlayedFolder(int coins = 260) {
        std::filesystem::create_directory(data);
        cw::EncryptedPreferencesStore store(data / prefsFileName);
        store.open(deviceId, savedKeys::storeSalt);
        store.writeInt(savedKeys::coins, coins);
        if (!store.save()) throw std::runtime_error("cannot make the store");
    }
    std::optional<int> coins() const {
        cw::EncryptedPreferencesStore store(data / prefsFileName);
        store.open(deviceId, savedKeys::storeSalt);
        const int value = store.readInt(savedKeys::coins, -1);
        return value < 0 ? std::nullopt : std::optional<int>(value);
    }
    std::vector<std::string> command(std::vector<std::string> mode) const {
        mode.insert(mode.begin(), CORALWICK_BINARY);
        mode.insert(mode.end(), {"--seed", "3", "--data-dir", data.string(), "--device-id", deviceId});
        return mode;
    }
};

TEST(LoadBeforeSave, ARunEndingBeforeItsFirstFrameKeepsTheSavedCoins) {
    const struct {
        const char* name;
        std::vector<std::string> mode;
        std::string input;
        int status;
    } cases[] = {
        {"empty console input", {"--headless"}, "", 0},
        {"a script that is a folder", {"--headless", "--script", "/"}, "", 1},
        {"a script that cannot be opened", {"--headless", "--script", "/nonexistent/script.txt"}, "", 1},
        {"restart, then quit", {"--headless"}, "restart\nquit\n", 0},
        {"quit at once", {"--headless"}, "quit\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayedFolder played;
        const GameRun run = GameProcess(played.folder, played.command(c.mode), display, c.input).finish();
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(played.coins(), 260);
    }
}

TEST(LoadBeforeSave, SigtermDuringTheWindowsStartKeepsTheSavedCoins) {
    PlayedFolder played;
    GameProcess game(played.folder, played.command({}), window);
    game.sendSignal(SIGTERM);  // while it loads, or before its handlers are in
                               // place: either way
    const GameRun run = game.finish();
    EXPECT_TRUE(run.status == 128 + SIGTERM || run.signal == SIGTERM) << run.status << run.err;
    EXPECT_EQ(played.coins(), 260);
}

TEST(OneGamePerFolder, ASecondGameSaysSoInOneLineAndExitsWithOne) {
    PlayedFolder played;
    GameProcess first(played.folder, played.command({"--headless"}), display, "frames 2\nprefs Coins\n",
                      true);
    ASSERT_TRUE(first.waitForOutput("\"Coins\"")) << first.finish().err;
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{"--headless"}, std::vector<std::string>{"--demo", "--headless"},
          std::vector<std::string>{}}) {
        SCOPED_TRACE(mode.empty() ? "window" : mode.front());
        TempFolder scratch;
        const GameRun second =
            GameProcess(scratch, played.command(mode), display, "frames 2\nquit\n").finish();
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.out, "");
        EXPECT_EQ(second.err, "coralwick: another Coralwick is already playing on the data folder " +
                                  played.data.string() + "; close it first or pass another --data-dir\n");
    }
    first.sendSignal(SIGTERM);
    EXPECT_EQ(first.finish().status, 128 + SIGTERM);
    EXPECT_EQ(played.coins(), 260);
}

struct Ending {
    const char* mode;
    int signal;
};

class SignalledGame : public ::testing::TestWithParam<Ending> {};

// The coins of the game in progress reach the disk, and the run ends with 128 + the signal.
TEST_P(SignalledGame, SavesTheGameInProgressAndExitsCleanly) {
    const Ending ending = GetParam();
    const std::string mode = ending.mode;
    PlayedFolder played;
    int earned = 0;  // coins the run is known to hold when the signal comes
    if (mode == "console") {
        // The free swim pays a coin every 5 seconds; the console then waits for input that never comes.
        GameProcess game(played.folder, played.command({"--headless"}), display,
                         "frames 2\nclick-child \"content panel\" 0\nwait 11\nstate\n", true);
        ASSERT_TRUE(game.waitForOutput("\"gameState\"")) << game.finish().err;
        earned = nlohmann::json::parse(game.outputSoFar())["coins"].get<int>();
        ASSERT_GT(earned, 260);
        game.sendSignal(ending.signal);
        const GameRun run = game.finish();
        EXPECT_EQ(run.status, 128 + ending.signal) << run.err;
        EXPECT_EQ(played.coins(), earned);
    } else if (mode == "demo") {
        GameProcess game(
            played.folder,
            played.command({"--demo", "--headless", "--games", "gems,gems,gems,gems,gems,gems,gems,gems"}),
            display);
        ASSERT_TRUE(game.waitForOutput("\"coinsAfter\"")) << game.finish().err;
        game.sendSignal(ending.signal);
        const GameRun run = game.finish();
        EXPECT_EQ(run.status, 128 + ending.signal) << run.err;
        for (const std::string& line : linesOf(run.out))
            earned = nlohmann::json::parse(line)["coinsAfter"].get<int>();
        EXPECT_GE(played.coins().value_or(0), earned);
    } else {
        // The window's attract mode swims; its first coin comes 5 seconds into the game.
        GameProcess game(played.folder, played.command({"--demo", "--games", "swim"}), window);
        ASSERT_TRUE(game.waitForError("INPUT:")) << game.finish().err;
        std::this_thread::sleep_for(std::chrono::seconds(8));
        game.sendSignal(ending.signal);
        const GameRun run = game.finish();
        EXPECT_EQ(run.status, 128 + ending.signal) << run.err;
        EXPECT_GT(played.coins().value_or(0), 260);
    }
}

std::string endingName(const ::testing::TestParamInfo<Ending>& info) {
    const int signal = info.param.signal;
    return std::string(info.param.mode) + (signal == SIGTERM ? "Term" : signal == SIGINT ? "Int" : "Hup");
}

INSTANTIATE_TEST_SUITE_P(EveryModeAndSignal, SignalledGame,
                         ::testing::Values(Ending{"console", SIGTERM}, Ending{"console", SIGINT},
                                           Ending{"console", SIGHUP}, Ending{"demo", SIGTERM},
                                           Ending{"demo", SIGINT}, Ending{"demo", SIGHUP},
                                           Ending{"window", SIGTERM}, Ending{"window", SIGINT},
                                           Ending{"window", SIGHUP}),
                         endingName);

}  // namespace
