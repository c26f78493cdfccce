// Every seed and every kept finding of the fuzz targets goes through the same entry functions in the
// ordinary test runs (so the asan preset replays them with the sanitizers on): fuzz/corpus/<target>/
// and fuzz/regressions/<target>/.
#include <gtest/gtest.h>

#include "fuzz/fuzz_entries.h"
#include "game_process.h"

namespace {

const std::filesystem::path fuzzFolder = std::filesystem::path(CORALWICK_TEST_DIR) / ".." / ".." / "fuzz";

struct FuzzTarget {
    const char* name;
    void (*entry)(cw::fuzz::Bytes);
};

const FuzzTarget targets[] = {
    {"prefs_file", cw::fuzz::fuzzPrefsFile},
    {"content_object", cw::fuzz::fuzzContentObject},
    {"settings", cw::fuzz::fuzzSettings},
    {"player_options", cw::fuzz::fuzzPlayerOptions},
    {"console_command", cw::fuzz::fuzzConsoleLines},
};

class FuzzReplay : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, EveryKeptInputPassesItsEntry) {
    int replayed = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const std::filesystem::path folder = fuzzFolder / kind / GetParam().name;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            const std::string bytes = readWholeFile(entry.path());
            GetParam().entry({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no seeds for " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(targets),
                         [](const auto& info) { return std::string(info.param.name); });

// The sealed seed must open under the fuzz key, or the fuzzer never gets past the cipher.
TEST(FuzzSeeds, TheSealedPreferencesSeedOpens) {
    const std::string bytes = readWholeFile(fuzzFolder / "corpus" / "prefs_file" / "sealed.prefs");
    const auto file = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const std::optional<cw::PrefsContents> contents = cw::openPrefsFile(file, cw::fuzz::fuzzPrefsKey());
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(contents->values.at("Coins"), 250);
}

// Every seed of the content fuzzer builds: the seeds are real objects of the game, so mutations
// start from descriptions the loader accepts.
TEST(FuzzSeeds, EveryContentSeedBuilds) {
    const cw::ContentLoader loader(cw::fuzz::gameRegistry(), cw::defaultContentDir());
    for (const auto& entry : std::filesystem::directory_iterator(fuzzFolder / "corpus" / "content_object")) {
        const cw::Json description = cw::Json::parse(readWholeFile(entry.path()));
        EXPECT_NO_THROW(loader.buildObject(description, entry.path().filename().string(), ""))
            << entry.path();
    }
}

}  // namespace
