// A power cut at any moment of a save leaves the old values or the new ones, whole and readable.
#include <gtest/gtest.h>

#include <set>

#include "memory_file_ops.h"
#include "prefs_test_support.h"

namespace cw::test {
namespace {

const std::filesystem::path storePath = "/data/prefs.dat";
const Values oldValues{{"Coins", 300}, {"gameLock2", 2}};
const Values newValues{{"Coins", 410}, {"gameLock2", 3}, {"item7", 1}};

// What a restart finds in `state`: "old", "new", "none" (no store file) or "foreign" (the file of
// another password, untouched); anything else names the fault.
std::string whatARestartFinds(const FolderState& state, const Bytes& foreignFile) {
    if (!state.contains("prefs.dat")) return "none";
    if (state.at("prefs.dat") == foreignFile) return "foreign";
    MemoryFileOps files(state);
    if (holds(files, storePath, newValues)) return "new";
    if (holds(files, storePath, oldValues)) return "old";
    return "unreadable store file";
}

// Runs one save with the power cut after every number of its changes in turn and checks each state
// the cut can leave against `allowed` (before the save returned) or {"new"} (after it returned true).
void checkEveryPowerCut(const FolderState& before, const std::set<std::string>& allowed,
                        const Bytes& foreignFile = {}) {
    LogCapture quiet;
    for (int changes = 0;; ++changes) {
        SCOPED_TRACE("power cut after " + std::to_string(changes) + " changes");
        MemoryFileOps files(before);
        EncryptedPreferencesStore store(storePath, files, cheapLimits);
        store.open(devicePassword, testSalt);
        writeAll(store, newValues);
        files.cutPowerAfter(changes);
        const bool saved = store.save();
        const bool finished = files.changesMade() < changes;

        for (const FolderState& state : files.statesAfterPowerCut()) {
            const std::string found = whatARestartFinds(state, foreignFile);
            EXPECT_TRUE(saved ? found == "new" : allowed.contains(found)) << found;
            if (!foreignFile.empty()) {
                const bool kept = std::any_of(state.begin(), state.end(),
                                              [&](const auto& entry) { return entry.second == foreignFile; });
                EXPECT_TRUE(kept) << "the unreadable file was lost";
            }
            // After the restart the game saves again, which must work from whatever was left.
            MemoryFileOps restarted(state);
            EncryptedPreferencesStore again(storePath, restarted, cheapLimits);
            again.open(devicePassword, testSalt);
            writeAll(again, newValues);
            EXPECT_TRUE(again.save());
            EXPECT_TRUE(holds(restarted, storePath, newValues));
        }
        if (finished) {
            EXPECT_TRUE(saved);
            break;
        }
    }
}

TEST(PrefsPowerLoss, ReplacingAFileLeavesOldOrNew) {
    MemoryFileOps files;
    makeStoreFile(files, storePath, oldValues);
    checkEveryPowerCut(files.current(), {"old", "new"});
}

TEST(PrefsPowerLoss, TheFirstSaveLeavesNothingOrNew) { checkEveryPowerCut({}, {"none", "new"}); }

TEST(PrefsPowerLoss, KeepingAnUnreadableFileAsideNeverLosesIt) {
    MemoryFileOps files;
    EncryptedPreferencesStore foreign(storePath, files, cheapLimits);
    foreign.open("the previous phone", testSalt);
    foreign.writeInt("Coins", 9000);
    ASSERT_TRUE(foreign.save());
    const FolderState before = files.current();
    checkEveryPowerCut(before, {"foreign", "none", "new"}, before.at("prefs.dat"));
}

TEST(PrefsPowerLoss, TheSimulationSeesTornAndLostWrites) {
    // Guards the test itself: an unsynced write and an unsynced rename must each have several outcomes.
    MemoryFileOps files({{"a", {1}}});
    const int handle = files.createNew("/d/b");
    files.write(handle, Bytes{1, 2, 3, 4});
    files.close(handle);
    files.rename("/d/b", "/d/a");
    std::set<FolderState> states;
    for (const FolderState& state : files.statesAfterPowerCut()) states.insert(state);
    EXPECT_TRUE(states.contains(FolderState{{"a", {1}}}));
    EXPECT_TRUE(states.contains(FolderState{{"a", {1}}, {"b", {}}}));
    EXPECT_TRUE(states.contains(FolderState{{"a", {1}}, {"b", {1, 2}}}));
    EXPECT_TRUE(states.contains(FolderState{{"a", {1, 2}}}));
    EXPECT_TRUE(states.contains(FolderState{{"a", {1, 2, 3, 4}}}));
}

}  // namespace
}  // namespace cw::test
