/*
 * Packs a font's letters into one texture and turns strings into textured rectangles placed inside
 * a widget's area. The constructor reads the font and bakes ASCII and Latin-1; setLetters bakes
 * again when a language needs another set. Each bake replaces the glyph table, the atlas size and
 * the texture's contents together, so quads and whiteUv taken before it no longer match the
 * texture. Layout flows from wrap through place to fits, and all three measure with the same glyph
 * advances. When a text does not fit, fittingSize repeats that path at smaller sizes until it
 * finds one to use.
 */
#include "engine/render/font_atlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/file_read.h"
#include "engine/core/text_catalogue.h"
#include "engine/render/shader.h"

namespace cw {
namespace {

// False in a browser: WebGL 2 is OpenGL ES 3.0 without the texture swizzle.
bool hasSwizzle() {
    // A missing version string counts as having the swizzle; only a string that contains "WebGL"
    // selects the RGBA path in bake.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return !(version && std::strstr(version, "WebGL"));
}

// The glyphs at bakePixels fill about 400 rows of 1024; half a square keeps the upload and its
// mipmaps (a large part of the renderer's start on software GL) at half the size.
constexpr int atlasWidth = 1024, atlasHeight = 512;
// The block is four rows thick so that whiteUv_ can sit in its middle, with white texels on both
// sides for filtering.
constexpr int whiteRows = 4;  // solid white rows above the packed glyphs
constexpr int asciiFirst = 32, asciiCount = 95, latinFirst = 160, latinCount = 96;

}  // namespace

// A failed read becomes an empty vector, so a missing file and a file that is not a font end in
// the same error. The bytes stay in font_ because every later bake parses them again.
FontAtlas::FontAtlas(const std::filesystem::path& fontFile)
    : font_(readRegularFile(fontFile, maxFontFileBytes).value_or(std::vector<unsigned char>{})) {
    stbtt_fontinfo info;
    if (font_.empty() || !stbtt_InitFont(&info, font_.data(), stbtt_GetFontOffsetForIndex(font_.data(), 0)))
        throw RenderError("RENDER: cannot read the font \"" + fontFile.string() +
                          "\"; install fonts-dejavu-core (a font fontconfig finds)");
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // This scale makes ascent minus descent exactly bakePixels, the same scale the packer uses for
    // a positive font size. The metrics and the glyph offsets can therefore be multiplied by the
    // same pixelSize / bakePixels later.
    const float scale = stbtt_ScaleForPixelHeight(&info, bakePixels);
    ascent_ = float(ascent) * scale;
    descent_ = float(descent) * scale;
    lineGap_ = float(lineGap) * scale;
    glGenTextures(1, &texture_);
    bake({});
}

// Keeps only what the two fixed ranges lack and drops control characters: 'a', U+0416, U+0416 and
// a newline leave just U+0416.
void FontAtlas::setLetters(const std::vector<char32_t>& letters) {
    std::vector<char32_t> extra;
    for (char32_t c : letters)
        if (!(c >= char32_t(asciiFirst) && c < char32_t(asciiFirst + asciiCount)) &&
            !(c >= char32_t(latinFirst) && c < char32_t(latinFirst + latinCount)) && c >= 32)
            extra.push_back(c);
    // Sorted and free of duplicates, the list can be compared with extras_ whatever order the
    // caller used, and glyph() can search it by halves.
    std::sort(extra.begin(), extra.end());
    extra.erase(std::unique(extra.begin(), extra.end()), extra.end());
    if (extra != extras_) bake(extra);
}

void FontAtlas::bake(const std::vector<char32_t>& extra) {
    std::vector<int> extraCodes(extra.begin(), extra.end());
    // One array holds the three ranges end to end, in the order glyph() counts on: 'A' (65) is
    // entry 33, U+00E9 (233) is entry 95 + 73 = 168, and the first extra letter is entry 191.
    std::vector<stbtt_packedchar> packed(asciiCount + latinCount + extra.size());
    stbtt_pack_range ranges[3] = {};
    ranges[0].font_size = bakePixels;
    ranges[0].first_unicode_codepoint_in_range = asciiFirst;
    ranges[0].num_chars = asciiCount;
    ranges[0].chardata_for_range = packed.data();
    ranges[1].font_size = bakePixels;
    ranges[1].first_unicode_codepoint_in_range = latinFirst;
    ranges[1].num_chars = latinCount;
    ranges[1].chardata_for_range = packed.data() + asciiCount;
    ranges[2].font_size = bakePixels;
    // A range with a code point array takes its letters from there instead of counting up from a
    // first one. The packer reads this array in place, so extraCodes must live until packing is
    // done.
    ranges[2].array_of_unicode_codepoints = extraCodes.data();
    ranges[2].num_chars = int(extraCodes.size());
    ranges[2].chardata_for_range = packed.data() + asciiCount + latinCount;
    const int rangeCount = extra.empty() ? 2 : 3;

    // The smallest atlas the letters fit: Latin-1 takes about 400 rows of 1024, a language's own
    // alphabet (Cyrillic) about as many again.
    std::vector<unsigned char> coverage;
    bool packedAll = false;
    // Tries 512, 1024 and then 2048 glyph rows. The coverage is cleared for each try, since a try
    // that fails may have drawn part of the letters.
    for (int rows = atlasHeight; rows <= 4 * atlasHeight && !packedAll; rows *= 2) {
        width_ = atlasWidth;
        height_ = rows + whiteRows;
        coverage.assign(std::size_t(width_) * std::size_t(height_), 0);
        std::fill(coverage.begin(), coverage.begin() + std::ptrdiff_t(width_) * whiteRows, 255);
        stbtt_pack_context pack;
        unsigned char* glyphArea = coverage.data() + std::size_t(width_) * whiteRows;
        // The packer is given only the area below the white rows, so it cannot draw over them. Its
        // y coordinates start at that area, which is why whiteRows is added when the glyphs are
        // stored.
        if (!stbtt_PackBegin(&pack, glyphArea, width_, rows, width_, 2, nullptr)) break;
        packedAll = stbtt_PackFontRanges(&pack, font_.data(), 0, ranges, rangeCount) != 0;
        stbtt_PackEnd(&pack);
    }
    if (!packedAll) throw RenderError("RENDER: the font's letters do not fit the font atlas");
    // Two texels in from the corner lies on the border between white texels, so linear filtering
    // at full size blends only white with white.
    whiteUv_ = Vec2(2.0f / float(width_), 2.0f / float(height_));
    // Replaced only once packing has succeeded, and together with glyphs_, because a letter's
    // position in extras_ is also its offset in the glyph table.
    extras_ = extra;
    glyphs_.clear();
    for (const stbtt_packedchar& p : packed)
        glyphs_.push_back({float(p.x0), float(p.y0 + whiteRows), float(p.x1), float(p.y1 + whiteRows), p.xoff,
                           p.yoff, p.xoff2, p.yoff2, p.xadvance});

    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // One channel of coverage, read as white with that coverage as alpha: a quarter of the memory
    // of white RGBA, and sampled by the same shader as the sprites. WebGL 2 has no swizzle: there the
    // atlas is that white RGBA.
    // Rows go up as stored: texture row 0 is atlas row 0, so v grows downward through the atlas.
    if (hasSwizzle()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
        // One parameter per channel: OpenGL ES 3.0 has no four-channel form.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        // Filled with 255 first, so only every fourth byte, the alpha, needs the coverage written.
        std::vector<unsigned char> rgba(coverage.size() * 4, 255);
        for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D);
}

FontAtlas::~FontAtlas() { glDeleteTextures(1, &texture_); }

const FontAtlas::Glyph& FontAtlas::glyph(char32_t c) const {
    if (c >= char32_t(asciiFirst) && c < char32_t(asciiFirst + asciiCount)) return glyphs_[c - asciiFirst];
    if (c >= char32_t(latinFirst) && c < char32_t(latinFirst + latinCount))
        return glyphs_[asciiCount + (c - latinFirst)];
    // The search may stop at the next larger letter, so the found one is compared before its
    // position is used.
    if (const auto at = std::lower_bound(extras_.begin(), extras_.end(), c); at != extras_.end() && *at == c)
        return glyphs_[asciiCount + latinCount + std::size_t(at - extras_.begin())];
    return glyphs_['?' - asciiFirst];
}

// glyph() returns the '?' entry itself for a letter it lacks, so comparing addresses tells the two
// apart; '?' has to be accepted separately.
bool FontAtlas::hasLetter(char32_t c) const { return c == U'?' || &glyph(c) != &glyph(U'?'); }

// descent_ lies below the baseline and is negative, so subtracting it adds. With no line gap, the
// distance at pixelSize 24 is 48 * 24 / 48 = 24.
float FontAtlas::lineHeight(float pixelSize) const {
    return (ascent_ - descent_ + lineGap_) * pixelSize / bakePixels;
}

float FontAtlas::lineWidth(std::string_view line, float pixelSize) const {
    float width = 0.0f;
    // nextCodePoint moves i past the character it reads, so the loop has no step of its own.
    for (std::size_t i = 0; i < line.size();) width += glyph(nextCodePoint(line, i)).advance;
    return width * pixelSize / bakePixels;
}

// Fills each line greedily with words. Even an empty text gives one line, which place relies on
// when it subtracts one from the line count.
std::vector<std::string> FontAtlas::wrap(std::string_view text, float width, float pixelSize) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        std::string line;
        std::size_t wordStart = 0;
        // The comparison includes the end so that an empty paragraph still yields one empty word,
        // and so a blank line.
        while (wordStart <= paragraph.size()) {
            std::size_t wordEnd = paragraph.find(' ', wordStart);
            if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
            std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            // A first word is taken whatever its width, so a word wider than the rectangle stands
            // alone on its line; fits then rejects it and the text is set smaller.
            if (!line.empty() && lineWidth(candidate, pixelSize) > width) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = candidate;
            }
            wordStart = wordEnd + 1;
        }
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

float FontAtlas::layout(std::string_view text, const Rect& rect, TextAlignment alignment, float pixelSize,
                        std::vector<GlyphQuad>& out) const {
    if (text.empty() || pixelSize <= 0.0f) return pixelSize;
    // Most texts fit as they are: they are placed once.
    const std::size_t start = out.size();
    // place runs before fits is entered, so the new quads are already in `out` when their heights
    // are checked.
    if (fits(out, start, place(text, rect, alignment, pixelSize, out), rect)) return pixelSize;
    // Drops only this text's trial quads; those the caller had gathered before stay.
    out.resize(start);
    const float size = fittingSize(text, rect, alignment, pixelSize);
    place(text, rect, alignment, size, out);
    return size;
}

bool FontAtlas::fits(const std::vector<GlyphQuad>& glyphs, std::size_t from, float widestLine, const Rect& rect) {
    // Each line no wider than the rectangle (by the letters' advances, so a letter's overhang at the
    // edge, as a 'J' has, is no reason to shrink), and the letters' ink between its top and bottom
    // (within a pixel for their soft edges).
    if (widestLine > rect.width() + 0.5f) return false;
    constexpr float slack = 1.0f;
    for (std::size_t i = from; i < glyphs.size(); ++i)
        if (glyphs[i].rect.min.y < rect.min.y - slack || glyphs[i].rect.max.y > rect.max.y + slack) return false;
    return true;
}

float FontAtlas::fittingSize(std::string_view text, const Rect& rect, TextAlignment alignment,
                             float pixelSize) const {
    std::vector<GlyphQuad> glyphs;
    const auto fitsAt = [&](float size) {
        glyphs.clear();
        return fits(glyphs, 0, place(text, rect, alignment, size, glyphs), rect);
    };
    if (text.empty() || pixelSize <= 0.0f || fitsAt(pixelSize)) return pixelSize;
    // Halves the range twelve times: from 48, the 43.2 pixels between the ends shrink to about
    // 0.01. `low` is the largest size seen to fit, or the untested floor of a tenth when none did.
    float low = pixelSize * 0.1f, high = pixelSize;
    for (int step = 0; step < 12; ++step) {
        const float middle = 0.5f * (low + high);
        (fitsAt(middle) ? low : high) = middle;
    }
    return low;
}

float FontAtlas::place(std::string_view text, const Rect& rect, TextAlignment alignment, float pixelSize,
                       std::vector<GlyphQuad>& out) const {
    float widest = 0.0f;
    const float s = pixelSize / bakePixels;
    const std::vector<std::string> lines = wrap(text, rect.width() + 0.5f, pixelSize);
    const float lineStep = lineHeight(pixelSize);
    // Only the steps between lines count, so three lines take two steps plus one ascent and
    // descent, with no gap after the last.
    const float blockHeight = (ascent_ - descent_) * s + lineStep * float(lines.size() - 1);
    // Alignments are read as a grid of three columns by rows: value 5 gives column 2 and row 1,
    // right and middle.
    const int column = int(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = int(alignment) / 3;     // 0 top, 1 middle, 2 bottom
    float top = row == 0   ? rect.max.y
                : row == 1 ? rect.center().y + blockHeight * 0.5f
                           : rect.min.y + blockHeight;
    float baseline = top - ascent_ * s;
    for (const std::string& line : lines) {
        const float w = lineWidth(line, pixelSize);
        widest = std::max(widest, w);
        float pen = column == 0 ? rect.min.x : column == 1 ? rect.center().x - w * 0.5f : rect.max.x - w;
        for (std::size_t i = 0; i < line.size();) {
            const Glyph& g = glyph(nextCodePoint(line, i));
            // A character with no width in the atlas, such as a space, adds no quad but still
            // moves the pen.
            if (g.x1 > g.x0) {
                // Glyph offsets grow downward while screen y grows upward, so they are subtracted
                // and top and bottom swap. With baseline 100, s 0.5, yoff -35 and yoff2 0, the
                // quad spans y 100 to 117.5.
                Rect r{{pen + g.xoff * s, baseline - g.yoff2 * s}, {pen + g.xoff2 * s, baseline - g.yoff * s}};
                out.push_back({r, {g.x0 / float(width_), g.y0 / float(height_)},
                               {g.x1 / float(width_), g.y1 / float(height_)}});
            }
            pen += g.advance * s;
        }
        baseline -= lineStep;
    }
    return widest;
}

}  // namespace cw
