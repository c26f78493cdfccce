// Texts set in a box: a text that fits keeps its size; one too wide (a long word, a line that cannot
// wrap) or too tall (more lines than the box holds) is set smaller until every letter is inside; the
// atlas baked for a language's letters draws them instead of '?'.
#include <gtest/gtest.h>

#include "engine/core/text_catalogue.h"
#include "engine/render/font_atlas.h"
#include "platform/font_file.h"
#include "render_fixture.h"

namespace cw::test {
namespace {

class TextFit : public RenderTest {};

bool inside(const std::vector<GlyphQuad>& glyphs, const Rect& box, float overhang) {
    for (const GlyphQuad& g : glyphs)
        if (g.rect.min.x < box.min.x - overhang || g.rect.max.x > box.max.x + overhang ||
            g.rect.min.y < box.min.y - 1.0f || g.rect.max.y > box.max.y + 1.0f)
            return false;
    return true;
}

TEST_F(TextFit, ATextTooLongForItsBoxIsSetSmallerUntilItFits) {
    FontAtlas atlas(engine_.resources().fontFile());
    const Rect box{{100.0f, 100.0f}, {300.0f, 140.0f}};  // 200 x 40 pixels
    struct Case {
        const char* text;
        TextAlignment alignment;
        bool fitsAsItIs;
    } cases[] = {
        {"Shop", TextAlignment::center, true},
        {"Play a mini game", TextAlignment::left, true},
        {"Schiffswrackschatztruhe", TextAlignment::center, false},              // one word, wider than the box
        {"Fang die Piranhas, bevor sie alles fressen", TextAlignment::left, false},  // wraps past the bottom
        {"Gut gemacht\nÜbrige Fische: 20\nBonus 40\n", TextAlignment::top, false},   // lines of its own
    };
    for (const Case& c : cases) {
        std::vector<GlyphQuad> glyphs;
        const float size = atlas.layout(c.text, box, c.alignment, 24.0f, glyphs);
        EXPECT_EQ(size == 24.0f, c.fitsAsItIs) << c.text << " set at " << size;
        EXPECT_GT(size, 6.0f) << c.text;
        EXPECT_TRUE(inside(glyphs, box, 1.0f + 0.1f * size)) << c.text;
        EXPECT_FALSE(glyphs.empty());
        if (!c.fitsAsItIs) {
            // Not smaller than it needs: a little larger no longer fits.
            EXPECT_LT(atlas.fittingSize(c.text, box, c.alignment, size * 1.05f), size * 1.05f) << c.text;
        }
    }
}

TEST_F(TextFit, TheAtlasBakedForALanguageHoldsItsLetters) {
    FontAtlas atlas(engine_.resources().fontFile());
    EXPECT_TRUE(atlas.hasLetter(U'é'));
    EXPECT_FALSE(atlas.hasLetter(U'ж'));
    EXPECT_FALSE(atlas.hasLetter(U'ğ'));
    std::vector<char32_t> letters;
    for (std::string_view word : {"Ждём", "Ğış", "Łódź"})
        for (std::size_t i = 0; i < word.size();) letters.push_back(nextCodePoint(word, i));
    atlas.setLetters(letters);
    for (char32_t c : letters) EXPECT_TRUE(atlas.hasLetter(c)) << unsigned(c);
    EXPECT_TRUE(atlas.hasLetter(U'é'));  // Latin-1 stays
    EXPECT_FALSE(atlas.hasLetter(U'ю'));  // only the letters asked for
    // A Cyrillic word takes the place of its letters, not of '?'s.
    std::vector<GlyphQuad> word, unknown;
    const Rect box{{0.0f, 0.0f}, {400.0f, 60.0f}};
    atlas.layout("Ждём", box, TextAlignment::left, 30.0f, word);
    atlas.layout("????", box, TextAlignment::left, 30.0f, unknown);
    ASSERT_EQ(word.size(), unknown.size());
    EXPECT_NE(word[0].uvTopLeft, unknown[0].uvTopLeft);
}

}  // namespace
}  // namespace cw::test
