// The web page's address options, read with the command line's parser, and the watch that tells the
// page when its saved folder changed; both are plain code, tested here as the desktop builds them.
#include <gtest/gtest.h>

#include <fstream>

#include "app/page_options.h"
#include "app/saved_folder_watch.h"
#include "app/strict_numbers.h"
#include "temp_folder.h"

namespace {

TEST(PageOptions, EachQueryEntryIsOneOptionOfTheCommandLine) {
    const PageOptions page = pageOptions("fish=1000&seed=3&day-of-year=40&dpi=%31%36%30&no-sound&lang=de&no-smooth-edges");
    EXPECT_EQ(page.error, "");
    EXPECT_EQ(page.session.extraFish, 1000);
    EXPECT_EQ(page.session.seed, 3u);
    EXPECT_EQ(page.session.dayOfYear, 40);
    EXPECT_FLOAT_EQ(*page.session.dpi, 160.0f);
    EXPECT_FALSE(page.session.sound);
    EXPECT_EQ(page.session.language, "de");
    EXPECT_EQ(page.session.smoothEdges, false);
    EXPECT_EQ(pageOptions("").session.extraFish, 0);
}

TEST(PageOptions, FoldersFilesModesAndWrongValuesAreLeftOutAlone) {
    const PageOptions page = pageOptions("data-dir=%2Fetc&fish=lots&seed=7&settings=x.json&headless&&%zz");
    EXPECT_FALSE(page.session.dataDir);
    EXPECT_FALSE(page.session.settingsFile);
    EXPECT_EQ(page.session.extraFish, 0);
    EXPECT_EQ(page.session.seed, 7u);  // the good one is kept
    for (const char* named : {"'data-dir'", "--fish", "'settings'", "'headless'", "'%zz'"})
        EXPECT_NE(page.error.find(named), std::string::npos) << named << " in: " << page.error;
}

TEST(StrictNumbers, RealsAreReadWholeInTheCLocale) {
    for (const char* good : {"0", "-1.5", ".5", "5.", "1e3", "2.5E-2"}) EXPECT_TRUE(parseReal(good)) << good;
    for (const char* bad : {"", "+1", " 1", "1 ", "1,5", "0x10", "1e", "inf", "nan", "1e999", "-"})
        EXPECT_FALSE(parseReal(bad)) << bad;
    EXPECT_DOUBLE_EQ(*parseReal("-2.25e1"), -22.5);
}

void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(SavedFolderWatch, TellsEveryMadeReplacedRewrittenOrRemovedFileOnce) {
    TempFolder folder;
    SavedFolderWatch watch(folder.path());
    EXPECT_FALSE(watch.changed()) << "an empty folder is as the watch starts";
    write(folder.path() / "coralwick.prefs", "one");
    EXPECT_TRUE(watch.changed());
    EXPECT_FALSE(watch.changed());

    // A save writes a new file of the same size and renames it over the old one.
    write(folder.path() / "coralwick.prefs.tmp", "two");
    std::filesystem::rename(folder.path() / "coralwick.prefs.tmp", folder.path() / "coralwick.prefs");
    EXPECT_TRUE(watch.changed());
    write(folder.path() / "coralwick.prefs", "three");
    EXPECT_TRUE(watch.changed());
    std::filesystem::remove(folder.path() / "coralwick.prefs");
    EXPECT_TRUE(watch.changed());
    EXPECT_FALSE(watch.changed());
}

}  // namespace
