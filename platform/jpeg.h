#pragma once
// JPEG encoding of a picture in memory (libjpeg-turbo), and decoding for checks.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cw {

// A picture in memory, rows top to bottom, `channels` bytes a pixel: 3 (RGB) or 4 (RGBA; alpha is
// dropped). `pixels` holds exactly width * height * channels bytes and is only borrowed.
struct ImageView {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::span<const std::uint8_t> pixels;
};

// The JPEG file bytes at `quality` 1..100 (4:2:0 chroma), or empty when the picture is not as
// described above or the encoder fails (logged under "JPEG").
std::vector<std::uint8_t> encodeJpeg(const ImageView& image, int quality);

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top to bottom
};

// Decodes JPEG bytes to RGB; nothing when they are not a JPEG.
std::optional<DecodedImage> decodeJpeg(std::span<const std::uint8_t> jpeg);

}  // namespace cw
