/*
 * Turns a line of UTF-8 text into blended pixels. The constructor loads and parses the font once,
 * and the measuring and drawing methods then only read that parsed state. Both decode the text to
 * code points and add up scaled advances and kerning, so a measured width matches a drawn line
 * that was not shrunk to fit. Drawing collects all glyphs in one coverage mask, then lays shadow,
 * outline and letters over the image from that mask, in that order.
 */
#include "art/text_raster.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "art/painter.h"
#include "engine/core/file_read.h"
#include "engine/core/text_catalogue.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace cw::art {

// info points into bytes rather than copying them, so the buffer must stay alive and unchanged as
// long as info is used.
struct FontFace::Impl {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

FontFace::FontFace(const std::filesystem::path& file) : impl_(std::make_unique<Impl>()) {
    std::string problem;
    std::optional<std::vector<std::uint8_t>> bytes = readRegularFile(file, maxFontFileBytes, &problem);
    if (!bytes || bytes->empty())
        throw std::runtime_error("cannot read font file " + file.string() +
                                 (bytes ? " (it is empty)" : " (" + problem + ")"));
    // The bytes move to their final home before stbtt_InitFont runs, because info keeps the
    // pointer it is given.
    impl_->bytes = std::move(*bytes);
    // Index 0 picks the first font of a collection; a negative offset means the data is not a
    // recognised font.
    const int offset = stbtt_GetFontOffsetForIndex(impl_->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->bytes.data(), offset))
        throw std::runtime_error("not a TrueType font: " + file.string());
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
FontFace::~FontFace() = default;

float FontFace::width(const std::string& text, float pixelHeight) const {
    const stbtt_fontinfo& info = impl_->info;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    std::vector<int> codes;
    // nextCodePoint moves i past each decoded character, which is why the loop has no increment of
    // its own.
    for (std::size_t i = 0; i < text.size();) codes.push_back(int(nextCodePoint(text, i)));
    float advance = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        int adv = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, codes[i], &adv, &bearing);
        advance += float(adv) * scale;
        // Kerning belongs to a pair, so the last character adds none.
        if (i + 1 < codes.size()) advance += float(stbtt_GetCodepointKernAdvance(&info, codes[i], codes[i + 1])) * scale;
    }
    return advance;
}

void FontFace::draw(ImageData& image, const std::string& text, Vec2 at, const TextStyle& style) const {
    const stbtt_fontinfo& info = impl_->info;
    float scale = stbtt_ScaleForPixelHeight(&info, style.pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);

    // Lay the line out, then render the glyph coverage into one mask for the whole line.
    std::vector<int> codes;
    for (std::size_t i = 0; i < text.size();) codes.push_back(int(nextCodePoint(text, i)));
    float advance = 0;
    std::vector<float> penX;
    // Fills penX with each glyph's start and advance with the line's total, resetting both so it
    // can run again after scale changes.
    const auto layOut = [&] {
        advance = 0;
        penX.clear();
        for (std::size_t i = 0; i < codes.size(); ++i) {
            penX.push_back(advance);
            int adv = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, codes[i], &adv, &bearing);
            advance += float(adv) * scale;
            if (i + 1 < codes.size()) advance += float(stbtt_GetCodepointKernAdvance(&info, codes[i], codes[i + 1])) * scale;
        }
    };
    layOut();
    // Shrinks height and width together: an advance of 400 with maxWidth 300 multiplies scale by
    // 0.75, and the second layout comes to about 300.
    if (style.maxWidth > 0.0f && advance > style.maxWidth) {
        scale *= style.maxWidth / advance;
        layOut();
    }
    // Shadow and outline are drawn only within the mask's rectangle, so the margin must hold them.
    // Outline 3 with shadow (2, -4) gives 3 + 4 + 2 = 9 pixels on each side.
    const int pad = int(std::ceil(style.outlineWidth + std::max(std::abs(style.shadowOffset.x), std::abs(style.shadowOffset.y)))) + 2;
    const int maskW = int(std::ceil(advance)) + 2 * pad;
    // descent is negative below the baseline, so subtracting it adds its depth.
    const int maskH = int(std::ceil(float(ascent - descent) * scale)) + 2 * pad;
    const float baseline = float(ascent) * scale + float(pad);
    std::vector<float> mask(std::size_t(maskW) * std::size_t(maskH), 0.0f);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const float x = penX[i] + float(pad);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The glyph is rasterised at the pen's fractional position and placed at the whole one: x
        // = 12.3 gives shift 0.3 and column 12, keeping spacing even.
        const float shift = x - std::floor(x);
        stbtt_GetCodepointBitmapBoxSubpixel(&info, codes[i], scale, scale, shift, 0, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // A space has no bitmap; its advance is already in penX.
        if (gw <= 0 || gh <= 0) continue;
        std::vector<unsigned char> glyph(std::size_t(gw) * std::size_t(gh));
        stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), gw, gh, gw, scale, scale, shift, 0, codes[i]);
        const int ox = int(std::floor(x)) + x0, oy = int(std::lround(baseline)) + y0;
        for (int gy = 0; gy < gh; ++gy)
            for (int gx = 0; gx < gw; ++gx) {
                const int mx = ox + gx, my = oy + gy;
                if (mx < 0 || my < 0 || mx >= maskW || my >= maskH) continue;
                float& m = mask[std::size_t(my) * std::size_t(maskW) + std::size_t(mx)];
                // Taking the maximum keeps a neighbour's empty box corners from erasing ink where
                // glyph boxes overlap.
                m = std::max(m, float(glyph[std::size_t(gy) * std::size_t(gw) + std::size_t(gx)]) / 255.0f);
            }
    }
    const int left = int(std::lround(at.x - advance * style.align)) - pad;
    const int top = int(std::lround(at.y - baseline));
    Painter painter(image);
    auto maskAt = [&](int x, int y) {
        return x < 0 || y < 0 || x >= maskW || y >= maskH ? 0.0f : mask[std::size_t(y) * std::size_t(maskW) + std::size_t(x)];
    };
    // Reading the mask at x - dx moves the copy by +dx; maskAt returns 0 for reads that fall
    // outside.
    if (style.shadowOffset != Vec2(0)) {
        const int dx = int(std::lround(style.shadowOffset.x)), dy = int(std::lround(style.shadowOffset.y));
        for (int y = 0; y < maskH; ++y)
            for (int x = 0; x < maskW; ++x) painter.blend(left + x, top + y, style.outlineColor, 0.5f * maskAt(x - dx, y - dy));
    }
    if (style.outlineWidth > 0) {
        // Distance from the letters by a two-pass chamfer transform, starting from the coverage at the
        // glyph edges; the outline covers what lies within outlineWidth of them.
        constexpr float far = 1e9f, diagonal = 1.41421356f;
        std::vector<float> dist(mask.size());
        // Full coverage starts at 0 and a quarter-covered edge pixel at 0.75, so the outline
        // follows the smooth edge.
        for (std::size_t i = 0; i < mask.size(); ++i) dist[i] = mask[i] > 0 ? 1.0f - mask[i] : far;
        auto at = [&](int x, int y) -> float& { return dist[std::size_t(y) * std::size_t(maskW) + std::size_t(x)]; };
        // This pass carries distances right and down; the next runs in reverse to carry them left
        // and up, and needs this one's results.
        for (int y = 0; y < maskH; ++y)
            for (int x = 0; x < maskW; ++x) {
                float& d = at(x, y);
                if (x > 0) d = std::min(d, at(x - 1, y) + 1);
                if (y > 0) d = std::min(d, at(x, y - 1) + 1);
                if (x > 0 && y > 0) d = std::min(d, at(x - 1, y - 1) + diagonal);
                if (x + 1 < maskW && y > 0) d = std::min(d, at(x + 1, y - 1) + diagonal);
            }
        for (int y = maskH - 1; y >= 0; --y)
            for (int x = maskW - 1; x >= 0; --x) {
                float& d = at(x, y);
                if (x + 1 < maskW) d = std::min(d, at(x + 1, y) + 1);
                if (y + 1 < maskH) d = std::min(d, at(x, y + 1) + 1);
                if (x + 1 < maskW && y + 1 < maskH) d = std::min(d, at(x + 1, y + 1) + diagonal);
                if (x > 0 && y + 1 < maskH) d = std::min(d, at(x - 1, y + 1) + diagonal);
            }
        // The edge fades over one pixel: with outlineWidth 2, distance 1.5 gives coverage 1, 2
        // gives 0.5 and 2.5 gives 0. Pixels under the letters are filled too, so no gap shows at
        // their soft edges.
        for (int y = 0; y < maskH; ++y)
            for (int x = 0; x < maskW; ++x)
                painter.blend(left + x, top + y, style.outlineColor, std::clamp(style.outlineWidth + 0.5f - at(x, y), 0.0f, 1.0f));
    }
    for (int y = 0; y < maskH; ++y)
        for (int x = 0; x < maskW; ++x) painter.blend(left + x, top + y, style.color, maskAt(x, y));
}

}  // namespace cw::art
