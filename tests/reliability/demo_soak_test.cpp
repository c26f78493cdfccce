// The autopilot plays the six mini games over and over in one headless process; from game 10 on, the
// objects in the scene and the resident memory at each game's end stay where they were (a leak of
// objects, components, sounds or bodies shows as growth). Under the asan preset any sanitizer report
// fails the run. CORALWICK_SOAK_GAMES sets the number of games (scripts/soak --games runs 200).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/console_output.h"
#include "game_process.h"

namespace {

int gamesToPlay() {
    const char* setting = std::getenv("CORALWICK_SOAK_GAMES");
    const int games = setting != nullptr ? std::atoi(setting) : 0;
    return games > 0 ? games : 20;
}

constexpr int settledGame = 10;          // games before this one may still fill caches and pools
constexpr double memoryGrowthShare = 0.10;  // of the resident memory at the settled game
constexpr long memoryGrowthSlackKiB = 16 * 1024;
// A game's result shows while some of its objects (bubbles, gems, splats) are still around, so its
// count varies from one playing to the next; the free swim is left with nothing of a game in the tank.
constexpr double transientShare = 0.15;
constexpr std::size_t objectSlack = 2;

TEST(DemoSoak, ObjectsAndMemoryStayBoundedOverManyGames) {
    const char* cycle[] = {"bubbles", "hoops", "piranha", "swim", "glass", "gems"};
    const int games = std::max(gamesToPlay(), settledGame + 1);
    std::string list;
    for (int i = 0; i < games; ++i) list += std::string(i ? "," : "") + cycle[i % 6];

    // The address sanitizer holds freed memory back (256 MB by default) to catch late uses; a small
    // hold lets the resident memory settle within the first games while recent frees stay guarded.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    const std::string heldBack = std::string("ASAN_OPTIONS=") + (sanitizerOptions ? sanitizerOptions : "") +
                                 ":quarantine_size_mb=16";
    TempFolder folder;
    const GameRun run = runGame(folder, {"--demo", "--headless", "--seed", "21", "--games", list, "--data-dir",
                                         (folder.path() / "data").string()},
                                {}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", heldBack});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(games)) << run.out;

    // Each kind's first end from the settled game on is its reference.
    std::map<std::string, std::size_t> objectsAtSettled;
    long memoryAtSettled = 0, greatestMemory = 0;
    std::printf("game  name     liveObjects  residentKiB\n");
    for (int i = 0; i < games; ++i) {
        const ConsoleJson line = ConsoleJson::parse(lines[static_cast<std::size_t>(i)]);
        const std::string name = line["name"].get<std::string>();
        const auto objects = line["liveObjects"].get<std::size_t>();
        const long memory = line["residentKiB"].get<long>();
        std::printf("%4d  %-8s %11zu  %11ld\n", i + 1, name.c_str(), objects, memory);
        ASSERT_GT(memory, 0) << "no resident memory in " << lines[static_cast<std::size_t>(i)];
        if (i + 1 < settledGame) continue;
        if (i + 1 == settledGame) memoryAtSettled = memory;
        greatestMemory = std::max(greatestMemory, memory);
        const std::size_t reference = objectsAtSettled.emplace(name, objects).first->second;
        const std::size_t transient = name == "swim" ? 0 : static_cast<std::size_t>(reference * transientShare);
        EXPECT_LE(objects, reference + transient + objectSlack) << "game " << i + 1 << " (" << name << ")";
    }
    std::fflush(stdout);
    const long allowed = memoryAtSettled + static_cast<long>(memoryAtSettled * memoryGrowthShare) +
                         memoryGrowthSlackKiB;
    EXPECT_LE(greatestMemory, allowed) << "resident KiB at game " << settledGame << ": " << memoryAtSettled;
    RecordProperty("games", games);
    RecordProperty("residentKiBAtSettledGame", static_cast<int>(memoryAtSettled));
    RecordProperty("greatestResidentKiB", static_cast<int>(greatestMemory));
}

}  // namespace
