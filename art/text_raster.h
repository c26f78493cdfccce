#pragma once
// Draws text into a picture with a TrueType font (stb_truetype, compiled privately into this file's
// object with STBTT_STATIC so it never clashes with another user of stb_truetype). Used for the title of
// the promotional picture and the few words the pictures carry.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets.h"

namespace cw::art {

struct TextStyle {
    float pixelHeight = 32.0f;      // font size: ascent to descent in pixels
    Vec4 color{1.0f};
    Vec4 outlineColor{0.0f};        // drawn under the letters, widened by outlineWidth pixels
    float outlineWidth = 0.0f;
    Vec2 shadowOffset{0.0f};        // a soft copy in outlineColor at this offset, when not zero
    float align = 0.5f;             // 0 starts at x, 0.5 centres on x, 1 ends at x
    float maxWidth = 0.0f;          // when above 0: a wider line is set smaller to this width
};

class FontFace {
public:
    // Reads the font file; throws std::runtime_error when it cannot be read or is not a font.
    explicit FontFace(const std::filesystem::path& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The width of one line of UTF-8 text at `pixelHeight`, in pixels.
    float width(const std::string& text, float pixelHeight) const;
    // Draws one line of UTF-8 text with its baseline at y = at.y.
    void draw(ImageData& image, const std::string& text, Vec2 at, const TextStyle& style) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cw::art
