// The saved-state keys and defaults, read from a store that has never been saved.
#include "game/saved_keys.h"

#include <gtest/gtest.h>

#include "prefs_test_support.h"

namespace cw::test {
namespace {

// The index follows the prefix as plain decimal with no padding. Since itemCount - 1 must give
// "item16", this also pins itemCount at 17. A key spelled differently would make readInt miss the
// values saved under the old name and return its fallback.
TEST(SavedKeys, IndexedKeysArePrefixAndDecimalIndex) {
    EXPECT_EQ(savedKeys::gameLockKey(0), "gameLock0");
    EXPECT_EQ(savedKeys::gameLockKey(3), "gameLock3");
    EXPECT_EQ(savedKeys::itemKey(12), "item12");
    EXPECT_EQ(savedKeys::itemKey(savedKeys::itemCount - 1), "item16");
    EXPECT_EQ(savedKeys::indexedKey("x", 10), "x10");
}

TEST(SavedKeys, DefaultCoinsDependOnTheBuildVariant) {
    // Indexed by variant: 1, 4 and 6 start with 2500 coins, the other five with 250.
    const int expected[] = {250, 2500, 250, 250, 2500, 250, 2500, 250};
    for (int variant = 0; variant < 8; ++variant)
        EXPECT_EQ(savedKeys::defaultCoins(variant), expected[variant]);
    // Compiles only while defaultCoins stays usable in constant expressions.
    static_assert(savedKeys::defaultCoins(0) == 250);
}

TEST(SavedKeys, AnEmptyStoreGivesEveryDefault) {
    TempFolder folder;
    // No file exists at this path, so open must accept that and leave the store without values.
    // Each readInt below then returns the fallback it is given, which is how the default constants
    // get checked.
    EncryptedPreferencesStore store(folder.path() / "prefs.dat", realFileOps(), cheapLimits);
    store.open(devicePassword, savedKeys::storeSalt);
    EXPECT_EQ(store.readInt(savedKeys::coins, savedKeys::defaultCoins(0)), 250);
    for (int game = 0; game < savedKeys::gameLockCount; ++game) {
        EXPECT_EQ(store.readInt(savedKeys::gameLockKey(game), savedKeys::defaultGameLock), 1) << game;
    }
    for (int item = 0; item < savedKeys::itemCount; ++item) {
        EXPECT_EQ(store.readInt(savedKeys::itemKey(item), savedKeys::defaultItemCount), 0) << item;
    }
    EXPECT_EQ(store.readInt(savedKeys::shareDay, savedKeys::defaultShareDay), -1);
}

TEST(SavedKeys, StoredZerosAndNegativesAreNotMistakenForMissing) {
    TempFolder folder;
    const auto path = folder.path() / "prefs.dat";
    EncryptedPreferencesStore store(path, realFileOps(), cheapLimits);
    store.open(devicePassword, savedKeys::storeSalt);
    store.writeInt(savedKeys::coins, 0);
    store.writeInt(savedKeys::itemKey(5), 0);
    store.writeInt(savedKeys::shareDay, -1);
    ASSERT_TRUE(store.save());

    // A second store object has to take its values from the file that save wrote, not from the
    // first object's memory.
    EncryptedPreferencesStore reopened(path, realFileOps(), cheapLimits);
    reopened.open(devicePassword, savedKeys::storeSalt);
    // Each fallback differs from the stored value, so code that took 0 or -1 for missing would
    // return 250, 9 or 100 here. Passing defaultShareDay would prove nothing, because it is -1
    // too.
    EXPECT_EQ(reopened.readInt(savedKeys::coins, 250), 0);
    EXPECT_EQ(reopened.readInt(savedKeys::itemKey(5), 9), 0);
    EXPECT_EQ(reopened.readInt(savedKeys::shareDay, 100), -1);
}

}  // namespace
}  // namespace cw::test
