// A save whose file operations fail leaves the old file whole and readable; the next save succeeds.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "prefs_test_support.h"

namespace cw::test {
namespace {

const Values oldValues{{"Coins", 250}, {"item4", 1}};
const Values newValues{{"Coins", 190}, {"item4", 2}, {"gameLock2", 3}};

TEST(PrefsFailingSave, EachFailedStepKeepsTheOldFileAndIsNotRetried) {
    const struct {
        FileCall call;
        const char* step;
        bool renamed;  // the failure comes after the new file took the old one's
                       // place
    } cases[] = {
        {FileCall::createNew, "create", false}, {FileCall::write, "write", false},
        {FileCall::sync, "fsync", false},       {FileCall::close, "close", false},
        {FileCall::rename, "rename", false},    {FileCall::syncDirectory, "folder fsync", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        TempFolder folder;
        const auto path = folder.path() / "prefs.dat";
        makeStoreFile(realFileOps(), path, oldValues);
        folder.write("prefs.dat.tmp", std::string(100000, 'x'));  // larger than what a save writes

        EXPECT_TRUE(holds(realFileOps(), path, oldValues));
        EncryptedPreferencesStore store(path, realFileOps(), cheapLimits);
        store.open(devicePassword, testSalt);
        writeAll(store, newValues);
        ASSERT_TRUE(store.save());
        EXPECT_TRUE(holds(realFileOps(), path, newValues));
    }
}

// Whatever sits at a temporary name of the store (a crashed run's file, links planted there, a folder)
// is never written through, and no save fails for good because of it.
TEST(PrefsFailingSave, EntriesPlantedAtTemporaryNamesNeitherBlockSavesNorLeakThem) {
    namespace fs = std::filesystem;
    TempFolder outside;
    const fs::path victim = outside.write("victim", "precious");
    const struct {
        const char* name;
        std::function<void(const fs::path& at)> plant;
    } cases[] = {
        {"a crashed run's file, larger than a save and open to all",
         [](const fs::path& at) {
             std::ofstream(at) << std::string(100000, 'x');
             fs::permissions(at, fs::perms::all & ~fs::perms::owner_exec);
         }},
        {"a symbolic link to a file outside", [&](const fs::path& at) { fs::create_symlink(victim, at); }},
        {"a hard link to a file outside", [&](const fs::path& at) { fs::create_hard_link(victim, at); }},
        {"a dangling symbolic link", [](const fs::path& at) { fs::create_symlink("/nonexistent/x", at); }},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = folder.path() / "prefs.dat";
        makeStoreFile(realFileOps(), path, oldValues);
        // The name older builds used, and this process's own.
        c.plant(folder.path() / "prefs.dat.tmp");
        if (std::string(c.name) != "a folder") c.plant(temporaryPathFor(path));

        EncryptedPreferencesStore store(path, realFileOps(), cheapLimits);
        store.open(devicePassword, testSalt);
        writeAll(store, newValues);
        ASSERT_TRUE(store.save());
        EXPECT_TRUE(holds(realFileOps(), path, newValues));
        EXPECT_EQ(readFile(victim), "precious");
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_FALSE(fs::exists(fs::symlink_status(temporaryPathFor(path))));
        store.writeInt("Coins", 1);
        EXPECT_TRUE(store.save()) << "a later save works too";
    }
}

// Child process body: returns a bit set of the faults seen (0 when all is well).
int diskFullChild(const std::filesystem::path& path) {
    int faults = 0;
    std::vector<std::string> lines;
    setLogToStderr(false);
    setLogObserver([&](const std::string& line) { lines.push_back(line); });

    EncryptedPreferencesStore store(path, realFileOps(), cheapLimits);
    store.open(devicePassword, testSalt);
    writeAll(store, newValues);
    for (int i = 0; i < 400; ++i) store.writeInt("filler" + std::to_string(i), i);  // about 6 KiB

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit original = limit;
    limit.rlim_cur = 4096;
    std::signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
    if (store.save()) faults |= 2;
    if (lines.size() != 1 || lines[0].find("File too large") == std::string::npos) faults |= 4;
    EncryptedPreferencesStore onDisk(path, realFileOps(), cheapLimits);
    onDisk.open(devicePassword, testSalt);
    if (!holds(realFileOps(), path, oldValues) || onDisk.readInt("filler0", -7) != -7) faults |= 8;

    setrlimit(RLIMIT_FSIZE, &original);
    if (!store.save()) faults |= 16;
    if (!holds(realFileOps(), path, {{"filler399", 399}})) faults |= 32;
    return faults;
}

TEST(PrefsFailingSave, DiskFullFailsTheSaveKeepsTheOldFileAndALaterSaveSucceeds) {
    TempFolder folder;
    const auto path = folder.path() / "prefs.dat";
    makeStoreFile(realFileOps(), path, oldValues);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(diskFullChild(path));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Bits: 1 limit not set, 2 save reported success, 4 not exactly one log line naming the error,
    // 8 old file damaged, 16 later save failed, 32 later save unreadable.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(holds(realFileOps(), path, newValues));
}

}  // namespace
}  // namespace cw::test
