#pragma once
// The smaller levels of a texture, made on the CPU. A software rasteriser's glGenerateMipmap draws
// each level with a shader of its own, which cost nine tenths of the first frame for the textures
// and a tenth of a second in each frame that makes mesh pictures.
#include <cstdint>
#include <vector>

namespace cw {

// The next smaller level of RGBA pixels, (width / 2) x (height / 2) and at least 1 x 1, each pixel the
// mean of a 2 x 2 block (a lone last row or column of an odd size is left out, as a halving filter
// does). Updates width and height to the new size.
std::vector<std::uint8_t> halvedRgba(const std::vector<std::uint8_t>& pixels, int& width, int& height);

}  // namespace cw
