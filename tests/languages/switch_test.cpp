// Choosing a language in a running game: the console's `get` shows the text as drawn while the label
// keeps its English, a switch takes effect at once, and a catalogue that cannot be read leaves English.
#include <gtest/gtest.h>

#include "app/object_json.h"
#include "tests/support/log_capture.h"
#include "tests/support/session_fixture.h"
#include "ui/languages.h"

namespace {

class LanguageSwitch : public cw::test::SessionTest {
protected:
    LanguageSwitch() : SessionTest("languages") {}

    SessionOptions options(const char* language) const {
        SessionOptions o = sessionOptions(3, "device-under-test");
        if (language) o.language = language;
        return o;
    }
    std::string drawn(const char* name) {
        const cw::GameObject* object = session_->engine().scene().findByName(name);
        return object ? describeObject(*object)["text"].get<std::string>() : "(none)";
    }
    std::string english(const char* name) {
        return session_->engine().scene().findByName(name)->get<cw::TextLabel>()->text();
    }
};

TEST_F(LanguageSwitch, TheConsoleShowsTheTextAsDrawnAndASwitchTakesEffectAtOnce) {
    startSession(options("de"));
    cw::Engine& engine = session_->engine();
    EXPECT_EQ(languages::current(engine), "de");
    EXPECT_EQ(drawn("shopButtonText"), "Laden");
    EXPECT_EQ(english("shopButtonText"), "Shop");
    EXPECT_EQ(drawn("coins"), "Münzen 250");  // a filled text: the coins come from the game

    ASSERT_TRUE(languages::choose(engine, "uk"));
    EXPECT_EQ(languages::choice(engine), "uk");
    EXPECT_EQ(drawn("shopButtonText"), "Крамниця");
    EXPECT_FALSE(languages::choose(engine, "xx"));
    EXPECT_EQ(languages::current(engine), "uk");
    // A headless run's system asks for nothing: "auto" speaks English.
    ASSERT_TRUE(languages::choose(engine, languages::automatic));
    EXPECT_EQ(languages::choice(engine), "auto");
    EXPECT_EQ(drawn("shopButtonText"), "Shop");
}

TEST_F(LanguageSwitch, TheRunsOwnLanguageHoldsOverTheStoredChoice) {
    startSession(options("pl"));
    languages::chooseStored(session_->engine(), "fr");
    EXPECT_EQ(drawn("shopButtonText"), "Sklep");
    startSession(options("auto"));  // "auto" asked for on the command line holds too
    languages::chooseStored(session_->engine(), "fr");
    EXPECT_EQ(drawn("shopButtonText"), "Shop");
    startSession(options(nullptr));
    languages::chooseStored(session_->engine(), "fr");
    EXPECT_EQ(drawn("shopButtonText"), "Boutique");
}

TEST_F(LanguageSwitch, ACatalogueThatCannotBeReadLeavesTheGameInEnglishWithOneLogLine) {
    const auto folder = dataDir() / "po";
    std::filesystem::create_directories(folder);
    writeDataFile("po/de.po", "msgid \"Shop\"\nmsgstr \"Laden\n");
    SessionOptions o = options("de");
    o.catalogueDir = folder;
    cw::test::LogCapture log;
    startSession(o);
    EXPECT_EQ(drawn("shopButtonText"), "Shop");
    EXPECT_EQ(languages::current(session_->engine()), "en");
    int textLines = 0;
    for (const std::string& line : log.lines()) textLines += line.find("TEXT") != std::string::npos;
    EXPECT_EQ(textLines, 1);
    const auto said = std::find_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
        return line.find("de.po (line 2: a string that is not closed); the game speaks English") != std::string::npos;
    });
    EXPECT_NE(said, log.lines().end());
}

}  // namespace
