// Finding the game's fonts: the copies an installed game keeps with its content first, else wherever
// fontconfig says the machine keeps them, and nothing (not a made-up path) when there is no font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/font_file.h"
#include "test_support.h"

namespace cw::test {
namespace {

// FONTCONFIG_FILE set to a configuration of its own for as long as the object lives.
class FontconfigFile {
public:
    FontconfigFile(const TempFolder& folder, const std::filesystem::path& fontDir) {
        // The value is copied because the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        if (const char* old = std::getenv("FONTCONFIG_FILE")) before_ = old;
        // The configuration lists fontDir as its one font folder, so fonts installed on the
        // machine can't be matched, and its cache stays inside the temporary folder.
        const auto file = folder.write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + fontDir.string() +
                                                         "</dir><cachedir>" + (folder.path() / "cache").string() +
                                                         "</cachedir></fontconfig>\n");
        setenv("FONTCONFIG_FILE", file.c_str(), 1);
    }
    ~FontconfigFile() {
        if (before_)
            setenv("FONTCONFIG_FILE", before_->c_str(), 1);
        else
            unsetenv("FONTCONFIG_FILE");
    }

private:
    // Empty when the variable was not set at all, in which case the destructor unsets it instead
    // of leaving an empty value.
    std::optional<std::string> before_;
};

// The empty content path leaves only the machine's fonts to search. A missing font is a non-fatal
// failure here, but the copy_file that then gets the empty path throws and ends the test.
std::filesystem::path machineFont(const std::string& pattern) {
    const std::filesystem::path found = findFontFile(pattern, {});
    EXPECT_FALSE(found.empty()) << "this machine has no " << pattern << " (fonts-dejavu-core)";
    return found;
}

TEST(FontFile, AnInstalledGameTakesTheCopiesKeptWithItsContent) {
    TempFolder content;
    const auto fonts = content.path() / contentFontFolder;
    std::filesystem::create_directories(fonts);
    std::filesystem::copy_file(machineFont("DejaVu Sans"), fonts / "DejaVuSans.ttf");
    std::filesystem::copy_file(machineFont("DejaVu Sans:bold"), fonts / "DejaVuSans-Bold.ttf");
    EXPECT_EQ(findFontFile(textFont, content.path()), fonts / "DejaVuSans.ttf");
    EXPECT_EQ(findFontFile("DejaVu Sans:bold", content.path()), fonts / "DejaVuSans-Bold.ttf");
}

TEST(FontFile, AMachineThatKeepsDejaVuElsewhereIsAskedThroughFontconfig) {
    // Must be looked up before FontconfigFile takes effect, since afterwards the machine's own
    // fonts are out of sight.
    const std::filesystem::path book = machineFont("DejaVu Sans");
    TempFolder folder;
    const auto elsewhere = folder.path() / "share" / "my-fonts";
    std::filesystem::create_directories(elsewhere);
    // The new file name says nothing of DejaVu, so the match has to come from the family name
    // stored in the font.
    std::filesystem::copy_file(book, elsewhere / "sans-book.ttf");
    FontconfigFile config(folder, elsewhere);
    TempFolder contentWithoutFonts;
    EXPECT_EQ(findFontFile(textFont, contentWithoutFonts.path()), elsewhere / "sans-book.ttf");
}

TEST(FontFile, NoFontAnywhereGivesNoFile) {
    TempFolder folder;
    const auto empty = folder.path() / "no-fonts";
    std::filesystem::create_directories(empty);
    FontconfigFile config(folder, empty);
    EXPECT_EQ(findFontFile(textFont, {}), std::filesystem::path());
}

}  // namespace
}  // namespace cw::test
