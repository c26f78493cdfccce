// Reading PO catalogues, filling phrases in another language's word order, decoding UTF-8, and
// finding the language a system asks for.
#include <gtest/gtest.h>

#include "engine/core/text_catalogue.h"
#include "platform/system_languages.h"
#include "ui/languages.h"

namespace {

// Each entry probes one rule of the format, and only three of them may come out as translations:
// Close, the text spread over several lines and the plural entry.
TEST(Catalogue, ReadsEntriesAsTranslatorsToolsWriteThem) {
    // The literal is raw, so \n and \" reach the parser as a backslash and a letter or quote;
    // turning them into a line break and a quote is the parser's work.
    const char* po = R"po(# A comment
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: ui/shop_panel.cpp
msgid "Close"
msgstr "Schließen"

msgid ""
"Well done\n"
"{fish} fish left\n"
msgstr ""
"Gut gemacht\n"
"Übrig: {fish} \"Fische\"\n"

#, fuzzy
msgid "Yes"
msgstr "Vielleicht"

msgid "No"
msgstr ""

msgctxt "menu"
msgid "Back"
msgstr "Zurück (Menü)"

msgid "{count} fish"
msgid_plural "{count} fish"
msgstr[0] "{count} Fisch"
msgstr[1] "{count} Fische"
)po";
    std::string problem;
    const auto entries = cw::parseCatalogue(po, &problem);
    // Must stop the test here, as the next line reads through the optional.
    ASSERT_TRUE(entries) << problem;
    const auto& t = entries->translations;
    EXPECT_EQ(t.at("Close"), "Schließen");
    // The quoted lines after an empty first string are joined into one text, for the key as well
    // as the translation, so a look-up needs the whole joined English.
    EXPECT_EQ(t.at("Well done\n{fish} fish left\n"), "Gut gemacht\nÜbrig: {fish} \"Fische\"\n");
    // A plural entry is filed under its msgid with the msgstr[0] form; "{count} Fische" is not
    // kept anywhere.
    EXPECT_EQ(t.at("{count} fish"), "{count} Fisch");
    // Fuzzy, empty and context entries are not used; the header is not a text.
    EXPECT_EQ(t.count("Yes") + t.count("No") + t.count("Back") + t.count(""), 0u);
    // Catches an entry filed under some unexpected key, which the counts by name above would miss.
    EXPECT_EQ(t.size(), 3u);
}

TEST(Catalogue, RefusesWhatIsNotPoNamingTheLine) {
    struct Case {
        const char* text;
        const char* line;
    } cases[] = {
        {"msgid \"a\"\nmsgstr \"b", "line 2"},
        {"msgid \"a\"\nmsgstr \"b\"\n\"more", "line 3"},
        {"\"stray\"\n", "line 1"},
        {"msgid \"a\"\nmsgtext \"b\"\n", "line 2"},
        {"msgid \"a\\q\"\nmsgstr \"b\"\n", "line 1"},
        {"msgid\n", "line 1"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(cw::parseCatalogue(c.text, &problem)) << c.text;
        // rfind from position 0 can match only at the start, so the message has to begin with the
        // line; any other message gives npos, not 0.
        EXPECT_EQ(problem.rfind(c.line, 0), 0u) << c.text << ": " << problem;
    }
}

// The German puts its verb last, so the values must go into the translated pattern by slot name;
// filling the English first would leave a text that the catalogue has no entry for.
TEST(Catalogue, FillsAPhraseInTheLanguagesOwnOrderAndLooksUpItsWords) {
    cw::CatalogueEntries entries;
    entries.translations = {{"Get {good} for {price} ?", "{good} für {price} kaufen?"},
                            {"Cute Crab", "Süße Krabbe"}};
    cw::TextCatalogue catalogue;
    catalogue.use("de", entries);
    // withText marks a value as a text to look up in its own right, so Cute Crab turns into Süße
    // Krabbe; with puts the value in as it stands.
    const cw::Phrase get = cw::Phrase("Get {good} for {price} ?").withText("good", "Cute Crab").with("price", 100);
    EXPECT_EQ(get.english(), "Get Cute Crab for 100 ?");
    EXPECT_EQ(catalogue.shown(get), "Süße Krabbe für 100 kaufen?");
    // A text the catalogue lacks stays English, a value shown as it stands is not looked up.
    EXPECT_EQ(catalogue.shown(cw::Phrase("You have {count} {good}").with("count", 3).with("good", "Cute Crab")),
              "You have 3 Cute Crab");
    // The letters of the translations, for the font atlas: ü and ß are there, once each.
    const auto& letters = catalogue.letters();
    // ü occurs in both "für" and "Süße", so a count of 1 shows that repeated letters are dropped.
    EXPECT_EQ(std::count(letters.begin(), letters.end(), U'ü'), 1);
    EXPECT_EQ(std::count(letters.begin(), letters.end(), U'ß'), 1);
    EXPECT_TRUE(std::is_sorted(letters.begin(), letters.end()));
}

// The malformed cases also fix how many replacement characters appear: the overlong pair gives two
// and the surrogate's three bytes give three, one for each byte that cannot be used.
TEST(Catalogue, DecodesUtf8AndReplacesWhatIsMalformed) {
    struct Case {
        std::string text;
        std::u32string decoded;
    } cases[] = {
        {"Aé", U"Aé"},
        {"Ğış", U"Ğış"},
        {"Русский", U"Русский"},
        {"\xF0\x9F\x90\x9F", U"\U0001F41F"},
        {"\xC3", U"\uFFFD"},                    // cut short
        {"\xC3(", U"\uFFFD("},                  // the next byte is kept
        {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        std::u32string out;
        // The loop has no increment because nextCodePoint moves i on itself, and it must move by
        // at least one byte or the loop would not end. For "\xC3(" the first call gives U+FFFD and
        // leaves i at 1, the second gives the bracket.
        for (std::size_t i = 0; i < c.text.size();) out.push_back(cw::nextCodePoint(c.text, i));
        EXPECT_EQ(out, c.decoded) << c.text;
    }
}

TEST(Languages, FindTheGamesLanguageForWhatTheSystemNames) {
    // A null code means that no language of the game fits. Letter case, a dash for the underscore
    // and whatever follows a dot or @ make no difference, and pt_PT is served by pt_BR, the only
    // Portuguese expected here.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"}, {"de-AT", "de"},       {"pt_BR.utf8", "pt_BR"}, {"pt-br", "pt_BR"},
        {"pt_PT", "pt_BR"},    {"uk_UA@euro", "uk"},  {"TR", "tr"},            {"en_GB", "en"},
        {"C", nullptr},        {"POSIX", nullptr},    {"ja_JP", nullptr},      {"", nullptr},
    };
    for (const auto& [wanted, code] : cases) {
        const auto found = languages::match(wanted);
        EXPECT_EQ(found.value_or("none"), code ? code : "none") << wanted;
    }
    // The list is in order of preference: ja and C match nothing, fr_CA gives fr, and de is not
    // reached. With no match at all the answer is English.
    EXPECT_EQ(languages::automaticLanguage({"ja", "C", "fr_CA", "de"}), "fr");
    EXPECT_EQ(languages::automaticLanguage({"ja"}), "en");
}

TEST(Languages, TheDesktopReadsTheLocaleVariablesAsGettextDoes) {
    using V = std::vector<std::string>;
    // The first argument is a list split at colons, whose empty parts are dropped. Of the other
    // three, only the first that is set and not empty is added, after the list; here that is "C",
    // so ru_RU and pl_PL are ignored.
    EXPECT_EQ(cw::localeLanguages("nl:de::fr", "C", "ru_RU", "pl_PL"), (V{"nl", "de", "fr", "C"}));
    EXPECT_EQ(cw::localeLanguages(nullptr, "", "ru_RU.UTF-8", "pl_PL"), (V{"ru_RU.UTF-8"}));
    EXPECT_EQ(cw::localeLanguages("", nullptr, nullptr, "tr_TR"), (V{"tr_TR"}));
    // A variable that is not set arrives as null, and an empty list, not an error, is the answer
    // when none is set.
    EXPECT_EQ(cw::localeLanguages(nullptr, nullptr, nullptr, nullptr), V{});
}

}  // namespace
