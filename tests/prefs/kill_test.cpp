// A process killed at any moment while saving leaves a store that holds at least its last finished save.
// CORALWICK_SOAK_ROUNDS sets the number of kills (scripts/soak runs 10,000).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>

#include "prefs_test_support.h"

namespace cw::test {
namespace {

int roundsToRun() {
    const char* setting = std::getenv("CORALWICK_SOAK_ROUNDS");
    const int rounds = setting != nullptr ? std::atoi(setting) : 0;
    return rounds > 0 ? rounds : 300;  // CI: a few hundred kills
}

// Child process: saves a rising "Coins" counter for ever and reports each value on `report` only after
// its save returned true.
[[noreturn]] void saveForEver(const std::filesystem::path& path, int report) {
    setLogToStderr(false);
    EncryptedPreferencesStore store(path, realFileOps(), cheapLimits);
    store.open(devicePassword, testSalt);
    for (int value = store.readInt("Coins", -1);;) {
        store.writeInt("Coins", ++value);
        store.writeInt("item" + std::to_string(value % 17), value);
        if (store.save() && ::write(report, &value, sizeof value) != sizeof value) _exit(2);
    }
}

// Reads every value the child reported until the pipe closes; the last one, or `none` without any.
int lastReported(int pipe, int none) {
    int last = none, value = 0;
    while (::read(pipe, &value, sizeof value) == sizeof value) last = value;
    return last;
}

TEST(PrefsKilledWhileSaving, TheStoreHoldsTheLastReportedSaveOrTheOneAfter) {
    TempFolder folder;
    const auto path = folder.path() / "prefs.dat";
    makeStoreFile(realFileOps(), path, {{"Coins", 0}, {"item0", 0}});
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);

    int stored = 0;
    const int rounds = roundsToRun();
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForEver(path, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        const int reported = lastReported(fds[0], stored);
        ::close(fds[0]);

        EncryptedPreferencesStore store(path, realFileOps(), cheapLimits);
        store.open(devicePassword, testSalt);
        const int found = store.readInt("Coins", -1);
        // The save in flight at the kill may or may not have reached its rename.
        ASSERT_TRUE(found == reported || found == reported + 1)
            << "round " << round << ": reported " << reported << ", found " << found;
        ASSERT_EQ(store.readInt("item" + std::to_string(found % 17), -1), found) << "round " << round;
        stored = found;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    // At most the temporary file of the last child killed: every save removes those of earlier ones.
    std::sort(names.begin(), names.end());
    EXPECT_TRUE(names == std::vector<std::string>{"prefs.dat"} ||
                (names.size() == 2 && names[0] == "prefs.dat" && names[1].rfind("prefs.dat.tmp-", 0) == 0))
        << "nothing was kept aside, and no temporary files pile up";
    RecordProperty("saves", stored);
}

}  // namespace
}  // namespace cw::test
