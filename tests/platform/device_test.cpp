/*
 * Runs the desktop device services and the data folder against real files in temporary folders. A
 * device test builds DesktopDeviceServices from a data folder, a set of overrides and the path of
 * a machine id file, then reads back what it reports; building it again on the same paths plays
 * the part of the next run. The folder tests call openDataFolder, whose result either holds the
 * folder or carries an error. That hold lasts as long as the DataFolder object, so scopes, moves
 * and resets are part of what is tested.
 */
#include "platform/data_folder.h"
#include "platform/device_desktop.h"
#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace cw {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

TEST(DesktopDevice, OverridesReplaceWhatTheMachineReports) {
    test::TempFolder data;
    // The machine id path names a file that does not exist, so the identifier can come only from
    // the override. The last check shows that no fallback file is written when it isn't needed.
    DesktopDeviceServices device(data.path(), {"player-7", 320.0f, 45}, data.path() / "no-machine-id");
    EXPECT_EQ(device.uniqueIdentifier(), "player-7");
    EXPECT_EQ(device.screenDpi(), 320.0f);
    EXPECT_EQ(device.dayOfYear(), 45);
    EXPECT_FALSE(fs::exists(data.path() / DesktopDeviceServices::fallbackFileName));
}

TEST(DesktopDevice, OutOfRangeOverridesAreDroppedWithALogLine) {
    test::TempFolder data;
    test::LogCapture log;
    // An empty identifier, a negative density and day 367, one past the end of a leap year, are
    // each refused with a line of their own, which makes the three lines expected below.
    DesktopDeviceServices device(data.path(), {"", -3.0f, 367}, data.path() / "no-machine-id");
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_NE(device.uniqueIdentifier(), "");
    EXPECT_GE(device.screenDpi(), 0.0f);  // no display here: SDL's truthful 0
    EXPECT_GE(device.dayOfYear(), 1);
    EXPECT_LE(device.dayOfYear(), 366);
}

TEST(DesktopDevice, MachineIdIsHashedNotExposed) {
    test::TempFolder data;
    const auto machineA = data.write("machine-a", "0123456789abcdef0123456789abcdef\n");
    const auto machineB = data.write("machine-b", "fedcba9876543210fedcba9876543210\n");
    // Each call builds a new object, so equal results for machineA show that the identifier
    // follows from the file's content and not from anything kept in the object.
    const std::string idA = DesktopDeviceServices(data.path(), {}, machineA).uniqueIdentifier();
    EXPECT_THAT(idA, MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(idA, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(DesktopDeviceServices(data.path(), {}, machineA).uniqueIdentifier(), idA);
    EXPECT_NE(DesktopDeviceServices(data.path(), {}, machineB).uniqueIdentifier(), idA);
    EXPECT_FALSE(fs::exists(data.path() / DesktopDeviceServices::fallbackFileName));
}

TEST(DesktopDevice, WithoutMachineIdARandomIdentifierIsKeptPrivatelyAcrossRuns) {
    test::TempFolder data;
    test::TempFolder other;
    // A file that holds nothing but a line end counts as no machine id, which leads to the random
    // fallback.
    const auto emptyMachineId = data.write("machine-id", "\n");
    test::LogCapture log;
    const std::string first = DesktopDeviceServices(data.path(), {}, emptyMachineId).uniqueIdentifier();
    EXPECT_THAT(first, MatchesRegex("[0-9a-f]{32}"));

    const fs::path kept = data.path() / DesktopDeviceServices::fallbackFileName;
    struct stat info {};
    ASSERT_EQ(::stat(kept.c_str(), &info), 0);
    // The mode also holds the file type, so the mask keeps just the permission bits: read and
    // write for the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(DesktopDeviceServices(data.path(), {}, emptyMachineId).uniqueIdentifier(), first);
    // The same machine with another data folder gets another identifier, so the fallback belongs
    // to the folder.
    EXPECT_NE(DesktopDeviceServices(other.path(), {}, emptyMachineId).uniqueIdentifier(), first);

    // A damaged file is replaced by a new identifier, which is kept in turn.
    data.write(DesktopDeviceServices::fallbackFileName, "garbage");
    const std::string remade = DesktopDeviceServices(data.path(), {}, emptyMachineId).uniqueIdentifier();
    EXPECT_THAT(remade, MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(test::readFile(kept), remade + "\n");
    for (const auto& line : log.lines()) EXPECT_THAT(line, ::testing::Not(HasSubstr(first)));
}

TEST(DataFolder, OverrideIsCreatedPrivately) {
    test::TempFolder root;
    const fs::path wanted = root.path() / "nested" / "data";
    {
        // The inner scope ends this owner before the folder is opened again below; while it lived,
        // the second opening would be refused.
        const DataFolder folder = openDataFolder(wanted);
        ASSERT_TRUE(folder.ok()) << folder.error;
        EXPECT_TRUE(fs::is_directory(folder.path));
        EXPECT_EQ(fs::status(folder.path).permissions(), fs::perms::owner_all);
    }
    EXPECT_TRUE(openDataFolder(wanted).ok());  // an existing folder is fine
}

TEST(DataFolder, IsHeldByOneOwnerAtATime) {
    test::TempFolder root;
    std::optional<DataFolder> first = openDataFolder(root.path());
    ASSERT_TRUE(first->ok()) << first->error;
    const DataFolder second = openDataFolder(root.path());
    EXPECT_FALSE(second.ok());
    EXPECT_THAT(second.error, HasSubstr("another Coralwick is already playing on the data folder " +
                                        fs::absolute(root.path()).string()));
    // A move keeps the lock; only the end of the last owner frees the folder.
    DataFolder moved = std::move(*first);
    // The moved-from object is destroyed here, and that must not release the lock now held by
    // moved.
    first.reset();
    EXPECT_FALSE(openDataFolder(root.path()).ok());
    moved = DataFolder{};
    EXPECT_TRUE(openDataFolder(root.path()).ok());
}

TEST(DataFolder, AFileInTheWayGivesOneClearError) {
    test::TempFolder root;
    const auto file = root.write("taken", "x");
    test::LogCapture log;
    const DataFolder folder = openDataFolder(file);
    EXPECT_FALSE(folder.ok());
    EXPECT_THAT(folder.error, HasSubstr(file.string()));
    EXPECT_THAT(folder.error, HasSubstr("not a folder"));
    EXPECT_TRUE(log.lines().empty()) << "the caller shows the error; a log line would say it twice";
}

TEST(DataFolder, DefaultIsSdlsPreferencePath) {
    test::TempFolder home;
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    // On Linux SDL builds its preference path under XDG_DATA_HOME, so the variable has to be set
    // until this call returns.
    const DataFolder folder = openDataFolder(std::nullopt);
    ::unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(folder.ok()) << folder.error;
    // Both sides are made canonical because SDL's path ends in a separator, which a plain
    // comparison would count as a difference.
    EXPECT_EQ(fs::canonical(folder.path), fs::canonical(home.path() / "Coralwick"));
}

}  // namespace
}  // namespace cw
