#pragma once
// The kinds of asset the game is made of. All of them are made by code at start-up (see the art
// folder); none is read from a binary file.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace cw {

// An RGBA picture, 8 bits a channel, rows from the top.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
};

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec4 color{1.0f};
    Vec2 uv{0.0f};
};

// A triangle mesh in the object's own axes; triangles wind clockwise seen from outside.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    bool empty() const { return indices.empty(); }
};

// A mono sound clip of 16-bit samples.
struct SoundClip {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace cw
