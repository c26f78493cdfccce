// The encrypted store's behaviour on a real disk: round trips, refusals, keeping unreadable files aside.
#include "platform/prefs_store.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/prefs_file.h"
#include "platform/save_status.h"
#include "prefs_test_support.h"

namespace cw::test {
namespace {

// Runs the store against real folders and judges it from outside: by a second store that reopens
// the file, by the file's raw bytes, by the folder's listing and by the captured log lines. The
// usual path is open, write, save, then a look at the disk, because values stay in memory until a
// save. A file the store cannot read is left alone by open and moved to a numbered name by the
// next save, unless its format is newer, in which case saving is refused. The fixture gives each
// test its own folder; tests that need several fresh folders, or none of the helpers, make their
// own.
class PrefsStoreOnDisk : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder_.path() / "prefs.dat"; }
    // Numbers start at 1, so the default argument names the first file kept aside in a folder.
    std::filesystem::path keptAside(int n = 1) const {
        return folder_.path() / ("prefs.dat.unreadable-" + std::to_string(n));
    }
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order, and the tests compare this list with a literal
        // one.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The undeciphered content, for comparing files byte for byte or searching them for text.
    std::string fileBytes() const { return readFile(file()); }

    TempFolder folder_;
};

// Covers keys that differ only in case, zero and -1, which must not be taken for a missing value,
// and both ends of the int range.
const Values someValues{{"Coins", 1234},  {"coins", 7},     {"gameLock3", 4},  {"item12", 0},
                        {"shareDay", -1}, {"big", INT_MAX}, {"small", INT_MIN}};

TEST_F(PrefsStoreOnDisk, RoundTripWithTheRealLimits) {
    // No limits are passed here, unlike in the other tests, so the store uses its defaults; the
    // header check at the end confirms which ones.
    EncryptedPreferencesStore store(file());
    store.open(devicePassword, testSalt);
    writeAll(store, someValues);
    ASSERT_TRUE(store.save());

    // A second store has nothing in memory, so what it returns must come from the file.
    EncryptedPreferencesStore reopened(file());
    reopened.open(devicePassword, testSalt);
    // The default 99 is none of the saved values, so a lost key shows up as a mismatch.
    for (const auto& [key, value] : someValues) EXPECT_EQ(reopened.readInt(key, 99), value) << key;
    EXPECT_EQ(reopened.readInt("COINS", 99), 99) << "keys are case-sensitive";

    // The file records the limits it was made with.
    const std::string bytes = fileBytes();
    // The header parses without a password. The limits have to be readable there, since they are
    // needed to derive the key that opens the rest.
    const ParsedPrefsHeader parsed =
        parsePrefsHeader(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_EQ(parsed.status, PrefsHeaderStatus::ok);
    EXPECT_EQ(parsed.header.limits.passes, defaultKeyDerivationLimits.passes);
    EXPECT_EQ(parsed.header.limits.memoryKiB, defaultKeyDerivationLimits.memoryKiB);
}

TEST_F(PrefsStoreOnDisk, LaterSavesKeepEarlierValuesAndOverwriteChangedOnes) {
    EncryptedPreferencesStore store(file(), realFileOps(), cheapLimits);
    store.open(devicePassword, testSalt);
    store.writeInt("Coins", 10);
    store.writeInt("item3", 2);
    ASSERT_TRUE(store.save());
    // Only "Coins" changes before the second save, so "item3" survives only if a save writes the
    // whole set of values and not just the latest changes.
    store.writeInt("Coins", 0);
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(holds(realFileOps(), file(), {{"Coins", 0}, {"item3", 2}}));
    EXPECT_EQ(folderNames(), std::vector<std::string>{"prefs.dat"}) << "no temporary file is left";
}

TEST_F(PrefsStoreOnDisk, NothingReachesTheDiskBeforeASave) {
    EncryptedPreferencesStore store(file(), realFileOps(), cheapLimits);
    store.open(devicePassword, testSalt);
    store.writeInt("Coins", 500);
    EXPECT_TRUE(folderNames().empty());
    EXPECT_EQ(store.readInt("Coins", 250), 500);

    ASSERT_TRUE(store.save());
    const std::string saved = fileBytes();
    // The 600 stays in memory: the bytes on disk do not change, and a fresh reading still finds
    // 500.
    store.writeInt("Coins", 600);
    EXPECT_EQ(fileBytes(), saved);
    EXPECT_TRUE(holds(realFileOps(), file(), {{"Coins", 500}}));
}

TEST_F(PrefsStoreOnDisk, PasswordAndValuesNeverAppearInTheClear) {
    // Capturing starts before the first store is made, so the lines of both passwords are
    // searched.
    LogCapture log;
    makeStoreFile(realFileOps(), file(), {{"Coins", 424242}});
    EncryptedPreferencesStore other(file(), realFileOps(), cheapLimits);
    other.open("another-device", testSalt);
    // Saving under the other password moves the first file aside, so the loop below searches two
    // files, one made under each password.
    ASSERT_TRUE(other.save());

    for (const auto& name : folderNames()) {
        const std::string bytes = readFile(folder_.path() / name);
        EXPECT_EQ(bytes.find(devicePassword), std::string::npos) << name;
        EXPECT_EQ(bytes.find("another-device"), std::string::npos) << name;
        EXPECT_EQ(bytes.find("Coins"), std::string::npos) << name;
    }
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find(devicePassword), std::string::npos) << line;
        EXPECT_EQ(line.find("another-device"), std::string::npos) << line;
    }
}

TEST_F(PrefsStoreOnDisk, AnotherPasswordOrSaltGivesDefaultsAndKeepsTheFileAside) {
    const struct {
        std::string_view password, salt;
    } cases[] = {{"another-device", testSalt}, {devicePassword, "another salt"}, {"", testSalt}};
    for (const auto& c : cases) {
        // A folder for each case keeps the number at 1; in a shared one the second case would
        // produce `unreadable-2`.
        TempFolder folder;
        const auto path = folder.path() / "prefs.dat";
        makeStoreFile(realFileOps(), path, {{"Coins", 900}});
        const std::string original = readFile(path);

        // Declared after the original file is made, so that the count of two below covers only
        // this store: one line from the opening and one from the save.
        LogCapture log;
        EncryptedPreferencesStore store(path, realFileOps(), cheapLimits);
        store.open(c.password, c.salt);
        EXPECT_EQ(store.readInt("Coins", 250), 250);
        EXPECT_EQ(readFile(path), original) << "opening never touches the file";
        store.writeInt("Coins", 5);
        ASSERT_TRUE(store.save());

        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_NE(log.lines()[0].find("does not decipher"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[1].find("kept the unreadable prefs.dat aside as prefs.dat.unreadable-1"),
                  std::string::npos)
            << log.lines()[1];
        EXPECT_EQ(readFile(folder.path() / "prefs.dat.unreadable-1"), original);
        // The new file belongs to the password and salt that were refused for the old one.
        EXPECT_TRUE(holds(realFileOps(), path, {{"Coins", 5}}, c.password, c.salt));
    }
}

TEST_F(PrefsStoreOnDisk, KeptAsideFilesAreNeverOverwritten) {
    // Each round's file is made under a password of its own, so no later round opens a kept one.
    const auto maker = [](int round) { return "maker of round " + std::to_string(round); };
    for (int round = 1; round <= 3; ++round) {
        // Without this the maker would find the previous round's file under a password it does not
        // know and keep it aside itself, which would use up a number.
        std::filesystem::remove(file());
        {
            EncryptedPreferencesStore made(file(), realFileOps(), cheapLimits);
            made.open(maker(round), testSalt);
            made.writeInt("Coins", round);
            ASSERT_TRUE(made.save());
        }
        EncryptedPreferencesStore store(file(), realFileOps(), cheapLimits);
        store.open("password of round " + std::to_string(round), testSalt);
        // Nothing was written to this store, yet the save still moves the maker's file aside. In
        // round 2 the number 1 is taken, so the file becomes `unreadable-2`.
        ASSERT_TRUE(store.save());
    }
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"prefs.dat", "prefs.dat.unreadable-1",
                                                       "prefs.dat.unreadable-2", "prefs.dat.unreadable-3"}));
    for (int round = 1; round <= 3; ++round) {
        // Opening each kept file with its own maker's password shows that number and content still
        // belong together, which the names alone would not.
        EXPECT_TRUE(holds(realFileOps(), keptAside(round), {{"Coins", round}}, maker(round))) << round;
    }
}

TEST_F(PrefsStoreOnDisk, ANewerFormatIsNeverSavedOverAndAnOlderUnknownOneIsKeptAside) {
    makeStoreFile(realFileOps(), file(), {{"Coins", 321}});
    const std::string written = fileBytes();
    // 2 stands for a newer format and 0 for an older unknown one; the rest of the file is the same
    // valid save in both rounds.
    for (const char version : {2, 0}) {
        // `to_string` promotes the char to int, so this reads "2" or "0" and not a control
        // character.
        SCOPED_TRACE("format version " + std::to_string(version));
        std::string unknown = written;
        unknown[8] = version;  // format version, little-endian
        // Empties the folder so that the second round starts with nothing but its own file.
        std::filesystem::remove_all(folder_.path());
        std::filesystem::create_directory(folder_.path());
        folder_.write("prefs.dat", unknown);

        LogCapture log;
        SaveStatus status;
        EncryptedPreferencesStore store(file(), realFileOps(), cheapLimits);
        // Attached before `open`, because the notice checked below is raised while opening, before
        // any save.
        store.reportTo(status);
        store.open(devicePassword, testSalt);
        EXPECT_EQ(store.readInt("Coins", 250), 250);
        store.writeInt("Coins", 1);
        EXPECT_EQ(fileBytes(), unknown);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("format version " + std::to_string(version)), std::string::npos)
            << log.lines()[0];
        if (version == 2) {
            EXPECT_EQ(status.takeOnceNotice().english(), "Your saved game was made by a newer Coralwick: it is kept, and "
                                                         "this game is not saved");
            EXPECT_FALSE(store.save());
            // The second attempt shows that the refusal lasts and is not a warning that one failed
            // save uses up.
            EXPECT_FALSE(store.save());
            EXPECT_EQ(folderNames(), std::vector<std::string>{"prefs.dat"});
            EXPECT_EQ(fileBytes(), unknown);
            EXPECT_EQ(status.notSavedNotice().english(), "Not saved: the saved game was made by a newer Coralwick");
        } else {
            // The notice already gives the name the file will have, though the move happens only
            // in the save below.
            EXPECT_EQ(status.takeOnceNotice().english(), "Your saved game could not be read; it is kept as "
                                               "prefs.dat.unreadable-1");
            ASSERT_TRUE(store.save());
            EXPECT_EQ(readFile(keptAside()), unknown);
            EXPECT_TRUE(holds(realFileOps(), file(), {{"Coins", 1}}));
            EXPECT_EQ(status.notSavedNotice().english(), "");
        }
        // Taking the notice clears it, so a second call returns an empty text in both rounds.
        EXPECT_EQ(status.takeOnceNotice().english(), "") << "told once";
    }
}

TEST_F(PrefsStoreOnDisk, AFolderInPlaceOfTheFileIsNeitherReadNorReplaced) {
    std::filesystem::create_directory(file());
    EncryptedPreferencesStore store(file(), realFileOps(), cheapLimits);
    store.open(devicePassword, testSalt);
    EXPECT_EQ(store.readInt("Coins", 250), 250);
    store.writeInt("Coins", 3);
    ASSERT_TRUE(store.save());
    // The folder is moved aside whole like an unreadable file, which frees the name for the new
    // save.
    EXPECT_TRUE(std::filesystem::is_directory(keptAside()));
    EXPECT_TRUE(holds(realFileOps(), file(), {{"Coins", 3}}));
}

TEST(PrefsStore, BeforeOpenReadsGiveDefaultsAndSaveFails) {
    TempFolder folder;
    EncryptedPreferencesStore store(folder.path() / "prefs.dat", realFileOps(), cheapLimits);
    EXPECT_EQ(store.readInt("Coins", 250), 250);
    store.writeInt("Coins", 1);
    // A write before `open` is accepted, but the save must report failure and leave not even a
    // temporary file behind.
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(PrefsStore, ReopeningStartsOverFromTheDisk) {
    TempFolder folder;
    const auto path = folder.path() / "prefs.dat";
    makeStoreFile(realFileOps(), path, {{"Coins", 40}});
    EncryptedPreferencesStore store(path, realFileOps(), cheapLimits);
    store.open(devicePassword, testSalt);
    store.writeInt("Coins", 41);
    store.open(devicePassword, testSalt);
    // Three outcomes can be told apart: 40 comes from the disk, 41 would be the unsaved value
    // surviving the second `open`, and 250 would mean the file was not read.
    EXPECT_EQ(store.readInt("Coins", 250), 40);
}

}  // namespace
}  // namespace cw::test
