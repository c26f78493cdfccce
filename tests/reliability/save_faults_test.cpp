// What a player loses when saving goes wrong: a saved game that does not open today (another
// identifier, a newer build's format, many kept files), a disk that fills, a data folder moved or a
// lock file removed while the game runs, and a console line without end. Each case plays the real game
// binary, checks what the player was shown, and reads the store back as the next run would.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <variant>

#include "app/game_session.h"
#include "game/saved_keys.h"
#include "game_process.h"
#include "platform/prefs_store.h"

namespace {

namespace fs = std::filesystem;

using Values = std::map<std::string, int>;

const std::string deviceA = "save-faults-device-a";
const std::string deviceB = "save-faults-device-b";

// The store of `data` as the next run under `device` reads it: coins and the first good, where stored.
Values nextRunReads(const fs::path& data, const std::string& device = deviceA) {
    cw::EncryptedPreferencesStore store(data / prefsFileName);
    store.open(device, savedKeys::storeSalt);
    Values values;
    for (const std::string& key : {std::string(savedKeys::coins), savedKeys::itemKey(0)})
        if (const int value = store.readInt(key, -1); value != -1) values[key] = value;
    return values;
}

void makeStore(const fs::path& data, const std::string& device, const Values& values) {
    fs::create_directories(data);
    cw::EncryptedPreferencesStore store(data / prefsFileName);
    store.open(device, savedKeys::storeSalt);
    for (const auto& [key, value] : values) store.writeInt(key, value);
    ASSERT_TRUE(store.save());
}

std::vector<std::string> keptFiles(const fs::path& data) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().rfind("coralwick.prefs.unreadable-", 0) == 0)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> gameArguments(const fs::path& data, const std::string& device) {
    return {"timeout", "120",    CORALWICK_BINARY, "--headless",    "--seed", "4", "--data-dir",
            data.string(), "--device-id", device, "--day-of-year", "12"};
}

// Pieces of a played session.
const std::string start = "frames 2\n";
const std::string shown = "get saveNoticeText\n";
// A free swim long enough to be paid a coin, left by back (a save).
const std::string swimForACoin = "click-child \"content panel\" 0\nwait 6\nkey back\nwait 0.5\n";
// A crab bought in the shop (a save) and the shop closed again (a save of the coins).
const std::string buyACrab =
    "click shopButton\nwait 4.1\nclick-child \"shop content panel\" 0\nclick confirmYes\nget info\nwait 2.1\n"
    "click closeShop\n";

// One whole run on `data` beside the session under test (its output in a scratch folder of its own).
GameRun runOnce(const fs::path& data, const std::string& device, const std::string& script) {
    TempFolder own;
    return GameProcess(own, gameArguments(data, device), {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"},
                       script)
        .finish();
}

struct Folders {
    TempFolder scratch;
    fs::path data = scratch.path() / "data";
    fs::path moved = scratch.path() / "moved";
    fs::path diskFull = scratch.path() / "disk-full";  // while it exists, saves find the disk full
};

// A session played in steps on a held input: a step is what the player types next (its output is
// awaited before the next step), or something done to the files meanwhile.
using Step = std::variant<std::string, std::function<void(Folders&)>>;

struct Fault {
    const char* name;
    std::function<void(Folders&)> plant;
    std::string device;
    std::vector<Step> steps;
    int status;                              // the run's exit status
    std::vector<std::string> seen;           // texts the run's output holds, in this order
    std::vector<std::string> notSeen;        // texts it must not hold
    std::string errorLine;                   // a text its standard error holds
    std::function<void(Folders&)> afterwards;  // what the next run reads, and the files left
};

GameRun play(Folders& folders, const Fault& fault) {
    std::vector<std::string> environment{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                         "LD_PRELOAD=" KILL_AT_RENAME_LIBRARY,
                                         "CORALWICK_DISK_FULL_WHILE=" + folders.diskFull.string(),
                                         "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
    GameProcess game(folders.scratch, gameArguments(folders.data, fault.device), environment, {}, true);
    int step = 0;
    for (const Step& s : fault.steps) {
        if (const auto* typed = std::get_if<std::string>(&s)) {
            const std::string marker = "step" + std::to_string(++step);
            game.send(*typed + "prefs " + marker + "\n");
            EXPECT_TRUE(game.waitForOutput("\"" + marker + "\"")) << game.outputSoFar();
        } else {
            std::get<std::function<void(Folders&)>>(s)(folders);
        }
    }
    game.send("quit\n");
    return game.finish();
}

void expectInOrder(const std::string& output, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const std::string& text : texts) {
        const std::size_t found = output.find(text, at);
        EXPECT_NE(found, std::string::npos) << "\"" << text << "\" not shown after what came before:\n" << output;
        if (found != std::string::npos) at = found + text.size();
    }
}

const std::string noticeHidden = R"("name":"saveNoticeText","tag":"Untagged","active":false)";

TEST(SaveFaults, WhatThePlayerIsShownAndWhatTheNextRunReads) {
    const auto plantGarbage = [](const fs::path& file) { std::ofstream(file) << "not a saved game"; };
    const Fault faults[] = {
        {"a run under another identifier, then under the right one again",
         [](Folders& f) {
             makeStore(f.data, deviceA, {{"Coins", 777}, {"item0", 2}});
             const GameRun other = runOnce(f.data, deviceB, start + shown + "quit\n");
             EXPECT_EQ(other.status, 0) << other.err;
             EXPECT_NE(other.out.find("Your saved game could not be read; it is kept as "
                                      "coralwick.prefs.unreadable-1"),
                       std::string::npos)
                 << other.out;
         },
         deviceA, {start + "state\n" + shown},
         0, {R"("coins":777)", noticeHidden}, {}, "",
         [](Folders& f) {
             EXPECT_EQ(nextRunReads(f.data), (Values{{"Coins", 777}, {"item0", 2}}));
             // The other identifier's store is kept in turn; the one that came back is in the store.
             EXPECT_EQ(keptFiles(f.data), std::vector<std::string>{"coralwick.prefs.unreadable-2"});
             fs::create_directory(f.moved);
             fs::copy_file(f.data / "coralwick.prefs.unreadable-2", f.moved / prefsFileName);
             EXPECT_EQ(nextRunReads(f.moved, deviceB), (Values{{"Coins", 250}}));
         }},
        {"a store of a newer format",
         [](Folders& f) {
             makeStore(f.data, deviceA, {{"Coins", 500}});
             std::fstream file(f.data / prefsFileName, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(8);
             file.put(2);  // the format version
         },
         deviceA, {start + swimForACoin + shown + buyACrab}, 3,
         {"Your saved game was made by a newer Coralwick: it is kept, and this game is not saved\\n"
          "Not saved: the saved game was made by a newer Coralwick",
          "Not bought: it could not be saved"},
         {}, "coralwick: not saved: the saved game was made by a newer Coralwick",
         [](Folders& f) {
             EXPECT_TRUE(keptFiles(f.data).empty());
             EXPECT_EQ(readWholeFile(f.data / prefsFileName)[8], 2) << "never saved over";
         }},
        {"an unreadable store and 11 kept files",
         [&](Folders& f) {
             fs::create_directories(f.data);
             plantGarbage(f.data / prefsFileName);
             for (int n = 1; n <= 11; ++n)
                 plantGarbage(f.data / ("coralwick.prefs.unreadable-" + std::to_string(n)));
         },
         deviceA, {start + shown + swimForACoin}, 0,
         {"Your saved game could not be read; it is kept as coralwick.prefs.unreadable-12"}, {}, "",
         [](Folders& f) {
             EXPECT_EQ(nextRunReads(f.data), (Values{{"Coins", 251}}));
             const std::vector<std::string> kept = keptFiles(f.data);
             EXPECT_EQ(kept.size(), 10u);
             EXPECT_EQ(std::count(kept.begin(), kept.end(), "coralwick.prefs.unreadable-2"), 0);
             EXPECT_EQ(std::count(kept.begin(), kept.end(), "coralwick.prefs.unreadable-12"), 1);
         }},
        {"a full disk from the first save on, then freed",
         [](Folders& f) { std::ofstream(f.diskFull) << "full"; }, deviceA,
         {start + swimForACoin + shown + buyACrab + "state\n",
          std::function<void(Folders&)>([](Folders& f) { fs::remove(f.diskFull); }),
          swimForACoin + shown},
         0,
         {R"("active":true)", "Not saved: the disk is full", "Not bought: it could not be saved",
          R"("coins":251)", R"("goodsBought":[0,)", noticeHidden},
         {}, "",
         // The coins of the swim during the full disk were kept in memory and saved with the next one.
         [](Folders& f) { EXPECT_EQ(nextRunReads(f.data), (Values{{"Coins", 252}, {"item0", 0}})); }},
        {"a full disk never freed", [](Folders& f) { std::ofstream(f.diskFull) << "full"; }, deviceA,
         {start + swimForACoin + shown}, 3, {"Not saved: the disk is full"}, {},
         "coralwick: not saved: the disk is full; what was played since the last good save is lost",
         [](Folders& f) { EXPECT_EQ(nextRunReads(f.data), Values{}); }},
        {"the data folder renamed during a game", [](Folders& f) { fs::create_directories(f.data); }, deviceA,
         {start + "click-child \"content panel\" 0\nwait 6\n",
          std::function<void(Folders&)>([](Folders& f) { fs::rename(f.data, f.moved); }),
          "key back\nwait 0.5\n" + buyACrab + shown},
         0, {"You Got It !", noticeHidden}, {"Not saved"}, "",
         [](Folders& f) {
             EXPECT_EQ(nextRunReads(f.moved), (Values{{"Coins", 151}, {"item0", 1}}));
             EXPECT_FALSE(fs::exists(f.data)) << "nothing is written by the old path";
         }},
        {"the lock file removed and a second game started", [](Folders& f) { fs::create_directories(f.data); },
         deviceA,
         {start, std::function<void(Folders&)>([](Folders& f) {
              fs::remove(f.data / "coralwick.lock");
              const GameRun second = runOnce(f.data, deviceA, start + buyACrab + "quit\n");
              EXPECT_EQ(second.status, 1);
              EXPECT_NE(second.err.find("another Coralwick is already playing"), std::string::npos) << second.err;
              EXPECT_EQ(second.out, "");
          }),
          swimForACoin},
         0, {}, {}, "",
         [](Folders& f) { EXPECT_EQ(nextRunReads(f.data), (Values{{"Coins", 251}})); }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        Folders folders;
        fault.plant(folders);
        const GameRun run = play(folders, fault);
        EXPECT_EQ(run.status, fault.status) << run.err;
        expectInOrder(run.out, fault.seen);
        for (const std::string& text : fault.notSeen) EXPECT_EQ(run.out.find(text), std::string::npos) << run.out;
        if (!fault.errorLine.empty()) {
            EXPECT_NE(run.err.find(fault.errorLine), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.err.find("coralwick: "), std::string::npos) << run.err;
        }
        fault.afterwards(folders);
    }
}

// A line over the bound is one error line, the commands after it run, and a line without end holds no
// memory and stops nothing: the game still ends (and saves) on a signal.
TEST(SaveFaults, AConsoleLineOverOneMebibyteIsOneErrorAndHoldsNoMemory) {
    TempFolder scratch;
    const fs::path data = scratch.path() / "data";
    const GameRun run = runGame(scratch, {"--headless", "--data-dir", data.string(), "--device-id", deviceA},
                                start + std::string(2u << 20, 'x') + "\nprefs Coins\nquit\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(linesOf(run.out), (std::vector<std::string>{R"({"error":"line: longer than 1048576 bytes; skipped"})",
                                                          R"({"key":"Coins","value":null})"}));
    EXPECT_EQ(nextRunReads(data), (Values{{"Coins", 250}}));

    // Its own folder for standard output: the first run's file, which holds the same error line, would
    // answer the wait before this run has written anything.
    TempFolder endlessOutput;
    GameProcess endless(endlessOutput,
                        {CORALWICK_BINARY, "--headless", "--script", "/dev/zero", "--data-dir", data.string(),
                         "--device-id", deviceA},
                        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(endless.waitForOutput("longer than"));
    // Read on for a while: gigabytes of it, were they kept.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::string status = readWholeFile("/proc/" + std::to_string(endless.pid()) + "/status");
    const std::size_t peak = status.find("VmHWM:");
    ASSERT_NE(peak, std::string::npos);
    EXPECT_LT(std::stol(status.substr(peak + 6)), 600L * 1024) << "KiB at the most, sanitizers included";
    endless.sendSignal(SIGTERM);
    const GameRun ended = endless.finish();
    EXPECT_EQ(ended.status, 128 + SIGTERM) << ended.err;
    EXPECT_EQ(linesOf(ended.out).size(), 1u) << ended.out;
}

}  // namespace
