// Every damaged form of a saved file is refused: defaults, no crash, and the damaged bytes kept aside.
#include <gtest/gtest.h>

#include <random>

#include "memory_file_ops.h"
#include "platform/prefs_file.h"
#include "prefs_test_support.h"

namespace cw::test {
namespace {

// Feeds damaged input to three layers of the preferences code. Truncated, bit-flipped and random
// files go through `faultWhenOpening`, which runs a whole open, write and save on an in-memory
// folder and names the first step that went wrong, so callers compare its text with "". The last
// two tests skip the store: one edits plaintext and calls the decoder directly, the other edits
// header fields and calls only the parser, so each rule is tested by itself.
const std::filesystem::path storePath = "/data/prefs.dat";

Bytes smallSavedFile() {
    MemoryFileOps files;
    makeStoreFile(files, storePath, {{"Coins", 777}, {"gameLock2", 3}});
    return files.current().at("prefs.dat");
}

// Opens a store on `damaged`, checks the defaults and that the bytes survive under the kept-aside name
// while the new save reads back; a file whose version field reads as a newer format is never saved
// over at all. Returns a description of the first fault, or an empty text.
std::string faultWhenOpening(const Bytes& damaged) {
    MemoryFileOps files({{"prefs.dat", damaged}});
    EncryptedPreferencesStore store(storePath, files, cheapLimits);
    store.open(devicePassword, testSalt);
    // Both defaults differ from the saved 777 and 3, so a value that slipped through cannot pass
    // for a default.
    if (store.readInt("Coins", 250) != 250 || store.readInt("gameLock2", 1) != 1) return "not refused";
    if (files.current() != FolderState{{"prefs.dat", damaged}}) return "touched by open";
    store.writeInt("Coins", 5);
    // The header is parsed here separately to learn which outcome to expect, since a flipped bit
    // in the version field can turn the file into a newer format.
    const ParsedPrefsHeader parsed = parsePrefsHeader(damaged);
    if (parsed.status == PrefsHeaderStatus::unknownVersion && parsed.version > prefsFormatVersion) {
        if (store.save()) return "saved over a newer format";
        return files.current() == FolderState{{"prefs.dat", damaged}} ? "" : "newer format touched";
    }
    if (!store.save()) return "save failed";
    const FolderState after = files.current();
    if (!after.contains("prefs.dat.unreadable-1") || after.at("prefs.dat.unreadable-1") != damaged) {
        return "not kept aside";
    }
    if (!holds(files, storePath, {{"Coins", 5}})) return "new file unreadable";
    return {};
}

TEST(PrefsDamagedFile, EveryTruncationIsRefused) {
    const Bytes saved = smallSavedFile();
    LogCapture quiet;
    // Length 0, the empty file, is included; the full length is left out because that file is
    // valid.
    for (std::size_t length = 0; length < saved.size(); ++length) {
        EXPECT_EQ(faultWhenOpening(Bytes(saved.begin(), saved.begin() + static_cast<long>(length))), "")
            << "truncated to " << length << " of " << saved.size() << " bytes";
    }
}

TEST(PrefsDamagedFile, EverySingleBitFlipIsRefused) {
    const Bytes saved = smallSavedFile();
    LogCapture quiet;
    for (std::size_t bit = 0; bit < saved.size() * 8; ++bit) {
        Bytes flipped = saved;
        // Bit 66, for example, is bit 2 of byte 8, so that byte is XORed with 4.
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        EXPECT_EQ(faultWhenOpening(flipped), "") << "bit " << bit % 8 << " of byte " << bit / 8;
    }
}

TEST(PrefsDamagedFile, RandomBytesAreRefused) {
    // The fixed seed gives the same noise on every run, so a failing size can be reproduced.
    std::mt19937 random(20240611);
    const Bytes saved = smallSavedFile();
    LogCapture quiet;
    for (std::size_t size : {1ul, 59ul, 60ul, 76ul, saved.size(), 4096ul}) {
        Bytes noise(size);
        for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
        EXPECT_EQ(faultWhenOpening(noise), "") << size << " random bytes";
        // The same noise behind a valid header prefix must not pass either.
        Bytes behindHeader = noise;
        // The `min` keeps the copy inside noise shorter than a header: with size 1 only one byte
        // is copied.
        std::copy_n(saved.begin(), std::min(prefsHeaderBytes, size), behindHeader.begin());
        EXPECT_EQ(faultWhenOpening(behindHeader), "") << size << " bytes behind the header";
    }
}

TEST(PrefsDamagedFile, MalformedPlaintextIsRefused) {
    const auto decode = [](const Bytes& plain) { return decodePrefsContents(plain).has_value(); };
    PrefsContents valid{3, {{"a", 1}, {"b", 2}}};
    const Bytes good = encodePrefsContents(valid);
    // Without this check the refusals below would prove nothing, as a decoder that refuses
    // everything would pass them.
    ASSERT_TRUE(decode(good));
    EXPECT_EQ(decodePrefsContents(good)->values, valid.values);

    Bytes trailing = good;
    trailing.push_back(0);
    Bytes hugeCount = good;
    // Bytes 8 to 11 hold the entry count, so the text now claims 4294967295 entries but carries
    // two.
    hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = 0xff;
    Bytes hugeKey = good;
    // Bytes 12 to 15 hold the first key's length, which now reaches far past the end.
    hugeKey[12] = hugeKey[13] = hugeKey[14] = hugeKey[15] = 0xff;
    Bytes descending = good;
    std::swap(descending[16], descending[25]);  // keys "b" then "a"
    Bytes duplicate = good;
    // The second key sits at 25: the first at 16, its 4-byte value, then a 4-byte length. Equal
    // keys are refused like descending ones, so the order must be strictly ascending.
    duplicate[25] = 'a';
    for (const Bytes& bad : {trailing, hugeCount, hugeKey, descending, duplicate, Bytes{}, Bytes(11, 0)}) {
        EXPECT_FALSE(decode(bad));
    }
    // Length 21 ends neatly after the first entry, yet must fail because the count still says two.
    for (std::size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(decode(Bytes(good.begin(), good.begin() + static_cast<long>(length)))) << length;
    }
}

TEST(PrefsDamagedFile, LimitsOutsideTheAcceptedRangeAreRefusedBeforeDerivation) {
    const Bytes saved = smallSavedFile();
    const auto withField = [&](std::size_t offset, std::uint32_t value) {
        Bytes changed = saved;
        // Stores the value lowest byte first, the byte order of the header's fields.
        for (int i = 0; i < 4; ++i) changed[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return parsePrefsHeader(changed).status;
    };
    EXPECT_EQ(withField(12, 0), PrefsHeaderStatus::badParameters);
    EXPECT_EQ(withField(12, greatestKeyDerivationLimits.passes + 1), PrefsHeaderStatus::badParameters);
    EXPECT_EQ(withField(16, leastKeyDerivationLimits.memoryKiB - 1), PrefsHeaderStatus::badParameters);
    EXPECT_EQ(withField(16, 0xffffffffu), PrefsHeaderStatus::badParameters);
    // The greatest memory limit itself is accepted, so the bound is inclusive. It also shows that
    // a header edited this way can still parse.
    EXPECT_EQ(withField(16, greatestKeyDerivationLimits.memoryKiB), PrefsHeaderStatus::ok);
}

}  // namespace
}  // namespace cw::test
