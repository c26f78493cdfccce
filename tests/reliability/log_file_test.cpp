// The run's log in the data folder, as the binary writes it: each run's lines in coralwick.log, the
// run before's in coralwick.log.1, and a crash's one line at the end of the log and on standard error.
#include <gtest/gtest.h>

#include "game_process.h"
#include "platform/log_file.h"

namespace {

const std::vector<std::string> headless = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};

std::string seedLine(const std::string& log) {
    for (const std::string& line : linesOf(log))
        if (line.rfind("GAME: seed ", 0) == 0) return line;
    return {};
}

TEST(RunLog, EachRunWritesItsLinesAndKeepsTheRunBefore) {
    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    // Without --seed the game logs the seed it took from the clock: a line that differs per run.
    const GameRun first = runGame(folder, {"--headless", "--data-dir", data.string()}, "frames 2\n");
    const std::string firstLog = readWholeFile(data / cw::LogFile::fileName);
    const GameRun second = runGame(folder, {"--headless", "--data-dir", data.string()}, "frames 2\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;

    ASSERT_FALSE(seedLine(firstLog).empty()) << firstLog;
    EXPECT_NE(first.err.find(seedLine(firstLog)), std::string::npos) << "the log is what standard error said";
    EXPECT_EQ(readWholeFile(data / cw::LogFile::previousFileName), firstLog);
    const std::string secondLog = readWholeFile(data / cw::LogFile::fileName);
    EXPECT_NE(seedLine(secondLog), seedLine(firstLog));
    EXPECT_NE(second.err.find(seedLine(secondLog)), std::string::npos);
}

class CrashOfTheGame : public ::testing::TestWithParam<int> {};

TEST_P(CrashOfTheGame, EndsTheLogWithOneLineNamingTheSignalAndTheStack) {
    const int signal = GetParam();
    TempFolder folder;
    const std::filesystem::path log = folder.path() / "data" / cw::LogFile::fileName;
    GameProcess game(folder, {CORALWICK_BINARY, "--headless", "--data-dir", (folder.path() / "data").string()},
                     headless, "wait 100000\n");
    // The log file is taken once the game holds its folder; its first line is the seed.
    ASSERT_TRUE(cw::test::waitUntil([&] { return !seedLine(readWholeFile(log)).empty(); }));
    game.sendSignal(signal);
    const GameRun run = game.finish();

    EXPECT_EQ(run.signal, signal) << run.err;
    const std::vector<std::string> lines = linesOf(readWholeFile(log));
    ASSERT_GE(lines.size(), 2u);
    const std::string& crash = lines.back();
    const std::string name = signal == SIGSEGV ? "CRASH: SIGSEGV (segmentation fault)" : "CRASH: SIGABRT (aborted)";
    EXPECT_EQ(crash.rfind(name + "; backtrace: ", 0), 0u) << crash;
    EXPECT_NE(crash.find("coralwick"), std::string::npos) << "no frame of the game: " << crash;
    EXPECT_NE(run.err.find(crash + "\n"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(FatalSignals, CrashOfTheGame, ::testing::Values(SIGSEGV, SIGABRT),
                         [](const auto& info) { return std::string(info.param == SIGSEGV ? "SIGSEGV" : "SIGABRT"); });

}  // namespace
