// A short headless game under valgrind's memcheck: no invalid read or write, no use of unset memory,
// and no memory definitely lost. Skipped when valgrind is missing or the binary carries the address
// sanitizer (the two cannot run together). Kept to a few hundred frames: valgrind is slow.
#include <gtest/gtest.h>

#include "game_process.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitizedBuild = true;
#else
constexpr bool sanitizedBuild = false;
#endif
#else
constexpr bool sanitizedBuild = false;
#endif

constexpr int valgrindFoundErrors = 99;

TEST(Valgrind, AShortHeadlessGameHasNoMemoryErrorsAndNoDefiniteLeak) {
    if (sanitizedBuild) GTEST_SKIP() << "the game binary is built with the address sanitizer";
    if (std::system("valgrind --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "valgrind is not installed";
    TempFolder folder;
    const std::string script =
        "frames 2\nclick-child \"content panel\" 1\nframes 200\nstate\nkey back\nframes 60\nprefs Coins\n"
        "restart\nframes 30\nquit\n";
    const std::filesystem::path report = folder.path() / "memcheck.txt";
    GameProcess game(folder,
                     {"valgrind", "--tool=memcheck", "--error-exitcode=" + std::to_string(valgrindFoundErrors),
                      "--leak-check=full", "--show-leak-kinds=definite", "--errors-for-leak-kinds=definite",
                      "--track-origins=no", "--suppressions=" CORALWICK_TEST_DIR "/valgrind.supp",
                      "--log-file=" + report.string(), CORALWICK_BINARY, "--headless", "--seed", "2",
                      "--data-dir", (folder.path() / "data").string()},
                     {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, script);
    const GameRun run = game.finish();
    const std::string memcheck = readWholeFile(report);
    EXPECT_EQ(run.status, 0) << memcheck << run.err;
    EXPECT_NE(memcheck.find("ERROR SUMMARY: 0 errors"), std::string::npos) << memcheck;
    EXPECT_NE(run.out.find("\"gameState\""), std::string::npos) << run.out << run.err;
}

}  // namespace
