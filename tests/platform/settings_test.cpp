/*
 * Writes settings files into a temporary folder, loads them and checks both the fields and the
 * log. A file given by path is read first; without one, settings.json in the configuration folder
 * is used, and without that the defaults. Loading always yields usable settings, so a problem
 * shows only as a log line, and the tests count these lines exactly.
 */
#include "platform/settings.h"
#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace cw {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(Settings, GoodFileGivesEveryField) {
    test::TempFolder folder;
    const auto file = folder.write("mine.json", R"({
        "storeLink": "https://store.test/app", "webPage": "https://maker.test/",
        "ANDROID_BANNERS_AD_UNIT_ID": "banner-1", "ANDROID_INTERSTITIAL_AD_UNIT_ID": "inter-1",
        "fileProviderAuthority": "test.provider", "houseAdsLoadSeconds": 0.5, "houseAdsFailLoads": true})");
    test::LogCapture log;
    // The folder holds no settings.json, so these values can come only from the path given.
    const Settings settings = loadSettings(file, folder.path());
    EXPECT_EQ(settings.storeLink, "https://store.test/app");
    EXPECT_EQ(settings.webPage, "https://maker.test/");
    EXPECT_EQ(settings.ANDROID_BANNERS_AD_UNIT_ID, "banner-1");
    EXPECT_EQ(settings.ANDROID_INTERSTITIAL_AD_UNIT_ID, "inter-1");
    EXPECT_EQ(settings.fileProviderAuthority, "test.provider");
    EXPECT_EQ(settings.houseAdsLoadSeconds, 0.5);
    EXPECT_TRUE(settings.houseAdsFailLoads);
    EXPECT_TRUE(log.lines().empty());
}

TEST(Settings, ConfigFolderFileIsReadWhenNoneIsGiven) {
    test::TempFolder folder;
    folder.write("settings.json", R"({"webPage": "https://folder.test/"})");
    EXPECT_EQ(loadSettings(std::nullopt, folder.path()).webPage, "https://folder.test/");
}

TEST(Settings, NoFileAnywhereGivesTheDefaultsSilently) {
    test::TempFolder folder;
    test::LogCapture log;
    const Settings settings = loadSettings(std::nullopt, folder.path());
    EXPECT_EQ(settings.storeLink, Settings{}.storeLink);
    // Finding the text at position 0 means that the link starts with it; a match further along
    // would not count.
    EXPECT_EQ(settings.storeLink.rfind("https://", 0), 0u);
    EXPECT_EQ(settings.webPage.rfind("https://", 0), 0u);
    EXPECT_EQ(settings.ANDROID_BANNERS_AD_UNIT_ID, testBannerAdUnitId);
    EXPECT_TRUE(log.lines().empty());
}

TEST(Settings, BrokenFilesGiveTheDefaultsAndOneLineNamingTheFile) {
    // An object cut off before its end, JSON that is not an object, and an empty file. The first
    // has a complete storeLink before the break, yet the default is expected, so nothing is taken
    // from a file that doesn't parse.
    for (const char* text : {R"({"storeLink": "https://x.test/", )", "[1, 2]", ""}) {
        test::TempFolder folder;
        const auto file = folder.write("broken.json", text);
        test::LogCapture log;
        const Settings settings = loadSettings(file, folder.path());
        EXPECT_EQ(settings.storeLink, Settings{}.storeLink) << text;
        // ElementsAre with one matcher also fails on a second line, so each broken file is
        // reported once.
        EXPECT_THAT(log.lines(), ElementsAre(HasSubstr(file.string()))) << text;
    }
    test::TempFolder folder;
    test::LogCapture log;
    // A file asked for by name has to exist, so its absence is logged, unlike a missing
    // settings.json above.
    loadSettings(folder.path() / "missing.json", folder.path());
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("missing.json")));
}

TEST(Settings, WrongFieldKeepsItsDefaultWithOneLineNamingFileAndField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Every case has a good webPage beside one bad entry: a number for a text, a text for a
    // number, a negative time, 1 where true or false is needed, and a name that is not a setting.
    for (const Case& c : {Case{R"({"webPage": "https://ok.test/", "storeLink": 12})", "storeLink"},
                          Case{R"({"webPage": "https://ok.test/", "houseAdsLoadSeconds": "2"})", "houseAdsLoadSeconds"},
                          Case{R"({"webPage": "https://ok.test/", "houseAdsLoadSeconds": -1})", "houseAdsLoadSeconds"},
                          Case{R"({"webPage": "https://ok.test/", "houseAdsFailLoads": 1})", "houseAdsFailLoads"},
                          Case{R"({"webPage": "https://ok.test/", "storeLnk": "typo"})", "storeLnk"}}) {
        test::TempFolder folder;
        const auto file = folder.write("settings.json", c.text);
        test::LogCapture log;
        const Settings settings = loadSettings(std::nullopt, folder.path());
        const Settings defaults;
        // The good field must still arrive, which shows that one bad entry does not discard the
        // rest of the file.
        EXPECT_EQ(settings.webPage, "https://ok.test/") << c.text;
        EXPECT_EQ(settings.storeLink, defaults.storeLink) << c.text;
        EXPECT_EQ(settings.houseAdsLoadSeconds, defaults.houseAdsLoadSeconds) << c.text;
        EXPECT_EQ(settings.houseAdsFailLoads, defaults.houseAdsFailLoads) << c.text;
        // The line has to name both the file and the field, so that the entry can be found; for
        // the misspelt name it is the spelling in the file.
        EXPECT_THAT(log.lines(), ElementsAre(AllOf(HasSubstr(file.string()), HasSubstr(c.field)))) << c.text;
    }
}

}  // namespace
}  // namespace cw
