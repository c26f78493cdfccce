/*
 * Averages 2 x 2 blocks of an RGBA picture, so feeding the result back in with the same width and
 * height variables walks down a mip chain.
 */
#include "engine/render/smaller_levels.h"

#include <algorithm>
#include <cstddef>

namespace cw {

std::vector<std::uint8_t> halvedRgba(const std::vector<std::uint8_t>& pixels, int& width, int& height) {
    const int newWidth = std::max(1, width / 2), newHeight = std::max(1, height / 2);
    const auto at = [&](int x, int y, int c) {
        return int(pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + std::size_t(c)]);
    };
    std::vector<std::uint8_t> out(std::size_t(newWidth) * std::size_t(newHeight) * 4);
    for (int y = 0; y < newHeight; ++y)
        for (int x = 0; x < newWidth; ++x) {
            // The clamp matters when a side is 1, where both samples fall on texel 0; a width of 5
            // gives 2 columns read from texels 0 to 3.
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
            // Adding 2 before the division rounds to nearest: a sum of 7 gives 2, not 1.
            for (int c = 0; c < 4; ++c)
                out[(std::size_t(y) * std::size_t(newWidth) + std::size_t(x)) * 4 + std::size_t(c)] =
                    std::uint8_t((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
        }
    // Updated last, because `at` holds width by reference and uses it as the source stride.
    width = newWidth;
    height = newHeight;
    return out;
}

}  // namespace cw
