#pragma once
// Pictures of the drawn frame.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/assets.h"

namespace cw {

// The pixels of the current read framebuffer (the frame just drawn, before the swap), `width` x
// `height` from the bottom-left corner, returned with rows from the top like every ImageData. A
// multisampled framebuffer is read resolved (each pixel the mean of its samples).
ImageData readFramebuffer(int width, int height);

// `image` as the bytes of a PNG file; empty when the image is empty.
std::vector<std::uint8_t> encodePng(const ImageData& image);

// Writes `image` as a PNG file; false (with a "RENDER:" log line) when it is empty or cannot be written.
bool writePng(const ImageData& image, const std::filesystem::path& path);

// Decodes a PNG (or any format stb_image reads) into RGBA; an empty image when it cannot be read.
ImageData readPng(const std::filesystem::path& path);

}  // namespace cw
