#pragma once
// A font baked into a texture (stb_truetype, packed with stb_rect_pack), and the layout of texts in
// widget rectangles. Holds printable ASCII and Latin-1, plus the letters a language needs beyond them
// (setLetters: the atlas is baked again for that language, not for all of Unicode); other characters
// show as '?'.
// The texture is RGBA: white with the glyph coverage as alpha, plus a block of solid white texels so
// plain rectangles can be drawn in the same batch as text (whiteUv).
#include <filesystem>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>

#include "engine/widgets/screen_rect.h"
#include "engine/widgets/text_label.h"

namespace cw {

struct GlyphQuad {
    Rect rect;      // screen pixels
    Vec2 uvTopLeft;
    Vec2 uvBottomRight;
};

class FontAtlas {
public:
    static constexpr float bakePixels = 48.0f;

    // Reads and bakes the font, then uploads the texture (needs a current GL context).
    // Throws RenderError naming the file when it is missing or not a font.
    explicit FontAtlas(const std::filesystem::path& fontFile);
    // Bakes the atlas again with `letters` (code points, any order) beside ASCII and Latin-1; the
    // texture keeps its name. Throws RenderError when they do not fit the largest atlas.
    void setLetters(const std::vector<char32_t>& letters);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    GLuint texture() const { return texture_; }
    // Whether the atlas holds `letter` (a character it lacks is drawn as '?').
    bool hasLetter(char32_t letter) const;
    Vec2 whiteUv() const { return whiteUv_; }

    // Distance between baselines at `pixelSize`.
    float lineHeight(float pixelSize) const;
    // Width of one line (no line breaks) at `pixelSize`.
    float lineWidth(std::string_view line, float pixelSize) const;

    // Glyphs of `text` placed in `rect`: "\n" breaks the line, lines wider than the rectangle wrap at
    // spaces, and the block is aligned as asked. Where a line would still be wider than the rectangle
    // or the letters would reach above or below it, the text is set smaller until it fits (never below
    // a tenth of `pixelSize`). Appends to
    // `out`; returns the size the text was set at.
    float layout(std::string_view text, const Rect& rect, TextAlignment alignment, float pixelSize,
                 std::vector<GlyphQuad>& out) const;
    // The size at which `text` fits `rect` (`pixelSize` when it fits as it is).
    float fittingSize(std::string_view text, const Rect& rect, TextAlignment alignment, float pixelSize) const;

private:
    struct Glyph {
        float x0, y0, x1, y1;        // atlas pixels
        float xoff, yoff, xoff2, yoff2, advance;  // bake pixels, y down from the baseline
    };
    const Glyph& glyph(char32_t c) const;
    std::vector<std::string> wrap(std::string_view text, float width, float pixelSize) const;
    // layout() at exactly `pixelSize`; returns the width of the widest line.
    float place(std::string_view text, const Rect& rect, TextAlignment alignment, float pixelSize,
                std::vector<GlyphQuad>& out) const;
    // Whether the glyphs from `from` on, whose widest line is `widestLine`, fit `rect`.
    static bool fits(const std::vector<GlyphQuad>& glyphs, std::size_t from, float widestLine, const Rect& rect);
    void bake(const std::vector<char32_t>& extra);

    std::vector<unsigned char> font_;
    std::vector<Glyph> glyphs_;  // ASCII 32..126, Latin-1 160..255, then extras_ in order
    std::vector<char32_t> extras_;  // sorted
    float ascent_ = 0.0f;        // bake pixels
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    int width_ = 0;
    int height_ = 0;
    Vec2 whiteUv_{0.0f};
    GLuint texture_ = 0;
};

}  // namespace cw
