// Every catalogue covers every text the game can show, keeps each text's slots, and uses only letters
// the game's font has; the template the catalogues start from is made from today's sources.
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/content_loader.h"
#include "engine/core/file_read.h"
#include "engine/core/text_catalogue.h"
#include "platform/font_file.h"
#include "tools/game_texts.h"
#include "ui/languages.h"

namespace {

// The build passes in the source folder, so these tests need the source tree in place when they
// run, not just the built program.
const std::filesystem::path sourceRoot = CORALWICK_SOURCE_DIR;

// Reads in binary so that the comparison with the template is byte for byte, line endings
// included. A file that cannot be opened gives an empty string, which then shows up as a
// difference.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A multiset ignores order, since a translation may move its slots, but keeps count: a slot that
// stands twice in the English must stand twice in the translation.
std::multiset<std::string> slots(std::string_view text) {
    const std::vector<std::string> names = cw::slotNames(text);
    return {names.begin(), names.end()};
}

// The sample texts are checked first because the template is made by the same scan. If the scan
// lost a whole kind of source, a template made anew would still agree with it.
TEST(Catalogues, TheTemplateHoldsTheTextsOfTodaysSources) {
    const std::vector<GameText> texts = gameTexts(sourceRoot);
    // The texts of each kind of source are there: a label of the scene, a word drawn into a picture,
    // a marked text of the code and a phrase with slots.
    for (const char* english : {"Fish Shop", "Dive, play and fill your tank", "Cute Crab", "Get {good} for {price} ?"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const GameText& t) { return t.english == english; }))
            << english;
    EXPECT_EQ(fileText(potFile(sourceRoot)), potText(texts))
        << "po/coralwick.pot is not the template of today's texts: run build/dev/make_pot . and merge each "
           "language with it (msgmerge --update po/CODE.po po/coralwick.pot)";
}

// Checks both directions: each text of the sources has a translation in every listed language, and
// no catalogue translates a text that the sources lack.
TEST(Catalogues, EveryLanguageTranslatesEveryTextKeepingItsSlotsInLettersTheFontHas) {
    const std::vector<GameText> texts = gameTexts(sourceRoot);
    const auto font = cw::readRegularFile(cw::findFontFile(cw::textFont, cw::defaultContentDir()), cw::maxFontFileBytes);
    ASSERT_TRUE(font);
    stbtt_fontinfo info;
    // The font info keeps pointing into the bytes of the file, so font has to outlive each glyph
    // look-up below.
    ASSERT_TRUE(stbtt_InitFont(&info, font->data(), stbtt_GetFontOffsetForIndex(font->data(), 0)));

    std::set<std::string> onDisk;
    // The file name without its extension is the language code, which is what the game's own list
    // is compared with.
    for (const auto& entry : std::filesystem::directory_iterator(sourceRoot / "po"))
        if (entry.path().extension() == ".po") onDisk.insert(entry.path().stem().string());
    std::set<std::string> listed;
    // English needs no catalogue, as the texts in the sources are the English ones.
    for (const languages::Language& language : languages::all())
        if (language.code != "en") listed.insert(std::string(language.code));
    EXPECT_EQ(onDisk, listed) << "each language the game lists has its catalogue in po/, and no other";

    for (const std::string& code : listed) {
        std::string problem;
        const auto catalogue = cw::readCatalogue(sourceRoot / "po" / (code + ".po"), &problem);
        // A catalogue that cannot be read ends the test, so the languages after it in the set are
        // not checked in that run.
        ASSERT_TRUE(catalogue) << code << ": " << problem;
        const auto& translations = catalogue->translations;
        for (const GameText& text : texts) {
            const auto found = translations.find(text.english);
            if (found == translations.end()) {
                // Records the failure and goes on, so one run names every missing text; the
                // continue also keeps the code below from reading through the end iterator.
                ADD_FAILURE() << code << " does not translate \"" << text.english << "\"";
                continue;
            }
            EXPECT_EQ(slots(found->second), slots(text.english)) << code << ": \"" << found->second << "\"";
            for (std::size_t i = 0; i < found->second.size();) {
                const char32_t letter = cw::nextCodePoint(found->second, i);
                // A line break is not drawn, so it needs no glyph. The index has already moved
                // past it, so the loop still advances.
                if (letter == U'\n') continue;
                EXPECT_NE(stbtt_FindGlyphIndex(&info, int(letter)), 0)
                    << code << ": the font has no U+" << std::hex << unsigned(letter) << " in \"" << found->second << "\"";
            }
        }
        // The reverse check: an entry whose English has changed or gone from the sources would
        // otherwise stay in the catalogue unnoticed.
        for (const auto& [english, translation] : translations)
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const GameText& t) { return t.english == english; }))
                << code << " translates \"" << english << "\", which the game no longer shows (mark it obsolete)";
    }
}

}  // namespace
