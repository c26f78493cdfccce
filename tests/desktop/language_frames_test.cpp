// The game drawn in other languages, on a desktop's screen and on a phone's: the title, the shop with
// its question, the settings panel and its quit question, the level picker, a game's help with the key
// hint, and a result. Every text drawn is one of the game's texts (so it is
// in the catalogues), every letter is in the font atlas built for the language, and no text leaves its
// box: a text too long for it is set smaller. With CORALWICK_LANGUAGE_SHOTS=DIR set, each frame is also
// written there as CODE_SCENE_WxH.png, to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "app/console_press.h"
#include "engine/core/text_catalogue.h"
#include "engine/render/font_atlas.h"
#include "engine/render/screenshot.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/widget_layout.h"
#include "session_frames.h"
#include "tools/game_texts.h"
#include "ui/languages.h"

namespace desktop::test {
namespace {

struct Case {
    const char* language;
    int width, height;
    float dpi;
};

// Every language in a desktop's window, and the longest words and other alphabets on a phone held
// sideways (915 x 412 CSS pixels at 2.625 device pixels each).
const Case cases[] = {
    {"de", 1280, 640, 100.0f},  {"fr", 1280, 640, 100.0f},  {"es", 1280, 640, 100.0f},  {"it", 1280, 640, 100.0f},
    {"pt_BR", 1280, 640, 100.0f}, {"nl", 1280, 640, 100.0f}, {"pl", 1280, 640, 100.0f}, {"tr", 1280, 640, 100.0f},
    {"ru", 1280, 640, 100.0f},  {"uk", 1280, 640, 100.0f},
    {"de", 2402, 1082, 420.0f}, {"pl", 2402, 1082, 420.0f}, {"ru", 2402, 1082, 420.0f}, {"tr", 2402, 1082, 420.0f},
};

std::string caseName(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
           std::to_string(info.param.height);
}

bool isGameText(const std::set<std::string>& texts, const std::string& english) {
    std::string words;  // a slot alone is a value shown as it stands, as a level's number is
    for (std::size_t i = 0; i < english.size(); ++i) {
        const std::size_t close = english[i] == '{' ? english.find('}', i) : std::string::npos;
        if (close != std::string::npos) i = close; else words.push_back(english[i]);
    }
    const bool hasLetter = std::any_of(words.begin(), words.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || std::isalpha(static_cast<unsigned char>(c));
    });
    return !hasLetter || texts.count(english) > 0;
}

class LanguageFrames : public SessionFrames, public testing::WithParamInterface<Case> {
protected:
    LanguageFrames() : SessionFrames(GetParam().width, GetParam().height) {}

    void SetUp() override {
        SessionFrames::SetUp();
        for (const GameText& text : gameTexts(CORALWICK_SOURCE_DIR)) gameTexts_.insert(text.english);
        SessionOptions options = sessionOptions(3, "device-under-test");
        options.dpi = GetParam().dpi;
        options.language = GetParam().language;
        openSession(options);
        session_->engine().screen() = cw::Screen{width_, height_, GetParam().dpi};
        session_->frame();
        draw();  // makes the context, so that the test's own atlas can be built
        catalogue_ = session_->engine().system<cw::TextCatalogue>();
        ASSERT_NE(catalogue_, nullptr);
        ASSERT_EQ(catalogue_->language(), GetParam().language);
        atlas_ = std::make_unique<cw::FontAtlas>(session_->engine().resources().fontFile());
        atlas_->setLetters(catalogue_->letters());
    }
    void TearDown() override {
        atlas_.reset();
        SessionFrames::TearDown();
    }

    // Draws the frame, keeps it when asked, and checks every text on it; returns the texts drawn.
    std::vector<std::string> checkFrame(const std::string& scene) {
        const cw::ImageData frame = draw();
        if (const char* folder = std::getenv("CORALWICK_LANGUAGE_SHOTS"))
            cw::writePng(frame, std::filesystem::path(folder) / (std::string(GetParam().language) + "_" + scene + "_" +
                                                                 std::to_string(width_) + "x" + std::to_string(height_) + ".png"));
        std::vector<std::string> drawn;
        for (const cw::WidgetEntry& entry : cw::widgetsInDrawOrder(session_->engine().scene(), session_->engine().screen())) {
            const auto* label = entry.object->get<cw::TextLabel>();
            if (!label || !label->enabled() || label->color().a <= 0.0f || label->text().empty()) continue;
            const std::string& name = entry.object->name();
            EXPECT_TRUE(isGameText(gameTexts_, label->phrase().pattern()))
                << scene << ": \"" << label->phrase().pattern() << "\" (" << name << ") is no text of the catalogues";
            for (const cw::Phrase::Value& value : label->phrase().values())
                EXPECT_TRUE(!value.lookedUp || gameTexts_.count(value.text)) << scene << ": " << value.text;
            const std::string shown = catalogue_->shown(label->phrase());
            drawn.push_back(shown);
            for (std::size_t i = 0; i < shown.size();) {
                const char32_t letter = cw::nextCodePoint(shown, i);
                EXPECT_TRUE(letter == U'\n' || atlas_->hasLetter(letter)) << scene << ": a letter of \"" << shown << "\"";
            }
            const cw::Rect& box = entry.placement.rect;
            const float size = label->fontSize() * entry.placement.scale;
            std::vector<cw::GlyphQuad> glyphs;
            const float setAt = atlas_->layout(shown, box, label->alignment(), size, glyphs);
            // A letter may overhang the box's side by a little of its size, as a 'J' does at a line's start.
            const float overhang = 1.0f + 0.1f * setAt;
            for (const cw::GlyphQuad& g : glyphs) {
                const bool inside = g.rect.min.x >= box.min.x - overhang && g.rect.max.x <= box.max.x + overhang &&
                                    g.rect.min.y >= box.min.y - 1.0f && g.rect.max.y <= box.max.y + 1.0f;
                if (!inside) {
                    ADD_FAILURE() << scene << ": \"" << shown << "\" (" << name << ") leaves its box";
                    break;
                }
            }
            if (setAt < size * 0.999f)
                std::cout << "[ shrunk   ] " << GetParam().language << " " << width_ << "x" << height_ << " " << scene
                          << " " << name << " to " << int(100.0f * setAt / size) << " %: \"" << shown << "\"\n";
        }
        return drawn;
    }

    std::set<std::string> gameTexts_;
    const cw::TextCatalogue* catalogue_ = nullptr;
    std::unique_ptr<cw::FontAtlas> atlas_;
};

bool has(const std::vector<std::string>& drawn, const std::string& text) {
    return std::find(drawn.begin(), drawn.end(), text) != drawn.end();
}

TEST_P(LanguageFrames, TitleShopResultAndSettingsKeepEveryTextInItsBox) {
    const auto& speak = [&](const char* english) { return std::string(catalogue_->lookup(english)); };
    // The title: the chooser's entries in the language.
    EXPECT_TRUE(has(checkFrame("title"), speak("Free Swim")));

    // The shop, and its question about the first good.
    ASSERT_TRUE(session_->click("shopButton"));
    session_->runFor(4.1);
    EXPECT_TRUE(has(checkFrame("shop"), speak("Fish Shop")));
    ASSERT_EQ(pressChild(*session_, "shop content panel", 0), "");
    session_->frames(2);
    const std::string question = catalogue_->shown(
        cw::Phrase("Get {good} for {price} ?").withText("good", "Cute Crab").with("price", 100));
    EXPECT_NE(question, "Get Cute Crab for 100 ?");
    EXPECT_TRUE(has(checkFrame("question"), question));
    ASSERT_TRUE(session_->click("confirmNo"));
    session_->runFor(2.1);
    ASSERT_TRUE(session_->click("closeShop"));
    session_->runFor(1.0);

    // The settings panel.
    ASSERT_TRUE(session_->click("settingsButton"));
    session_->frames(2);
    EXPECT_TRUE(has(checkFrame("settings"), speak("Settings")));
    ASSERT_TRUE(session_->click("quitButton"));
    session_->frames(2);
    EXPECT_TRUE(has(checkFrame("quit"), speak("Quit Coralwick?")));
    ASSERT_TRUE(session_->click("quitNo"));
    session_->frames(2);
    ASSERT_TRUE(session_->click("settingsClose"));
    session_->frames(2);

    // The level picker, then the game's help with the key hint under it.
    ASSERT_EQ(pressChild(*session_, "content panel", 3), "");
    session_->frames(2);
    EXPECT_TRUE(has(checkFrame("levels"), speak("Choose a level")));
    ASSERT_TRUE(session_->click("pickLevel1"));
    session_->runFor(4.0);
    ASSERT_TRUE(session_->click("helpButton"));
    session_->frames(2);
    EXPECT_TRUE(has(checkFrame("help"), speak("Catch piranha, it wont bite you ... hopefully")));

    // A result with its numbers: the piranhas' game ends with fish left.
    ASSERT_EQ(menu::gameState, menu::playing);
    session_->controller()->gameOver();
    session_->frames(2);
    const std::string result =
        catalogue_->shown(cw::Phrase("Well done\n{fish} fish left\nBonus {bonus}\n").with("fish", 20).with("bonus", 40));
    const std::vector<std::string> drawn = checkFrame("result");
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const std::string& d) {
        return d.find(speak("Well done\n{fish} fish left\nBonus {bonus}\n").substr(0, 4)) == 0;
    })) << result;
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFrames, testing::ValuesIn(cases), caseName);

}  // namespace
}  // namespace desktop::test
