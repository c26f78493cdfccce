#include "engine/render/faceted_mesh.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace cw {

namespace {

// A corner's identity: position and texture coordinate, bit for bit.
struct CornerKey {
    std::array<std::uint32_t, 5> bits;
    bool operator==(const CornerKey&) const = default;
};

struct CornerKeyHash {
    std::size_t operator()(const CornerKey& k) const {
        std::size_t h = 1469598103934665603ull;
        for (std::uint32_t b : k.bits) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};

// The float's bits (std::bit_cast is missing from the web toolchain's C++ library).
std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

CornerKey keyOf(const Vertex& v) {
    return {{bitsOf(v.position.x), bitsOf(v.position.y), bitsOf(v.position.z), bitsOf(v.uv.x), bitsOf(v.uv.y)}};
}

bool sameNormal(Vec3 a, Vec3 b) { return glm::dot(a - b, a - b) < 1e-8f; }

// One normal and one colour at all three corners, and that normal on the side the winding gives.
bool isFacet(const Vertex& a, const Vertex& b, const Vertex& c) {
    if (!sameNormal(a.normal, b.normal) || !sameNormal(a.normal, c.normal)) return false;
    if (a.color != b.color || a.color != c.color) return false;
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    const float area2 = glm::dot(face, face);
    // A degenerate triangle covers no pixel: any normal will do.
    return area2 < 1e-20f || glm::dot(face, a.normal) > 0.999f * std::sqrt(area2) * glm::length(a.normal);
}

// The unit normal of the triangle's plane, on the side its winding gives (the normal a pixel of it
// shows); the art's for a degenerate triangle, which covers no pixel.
Vec3 planeNormal(const Vertex& a, const Vertex& b, const Vertex& c) {
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    const float area2 = glm::dot(face, face);
    return area2 < 1e-20f ? a.normal : face / std::sqrt(area2);
}

}  // namespace

std::optional<FacetedMesh> shareFacetedCorners(const MeshData& mesh) {
    if (mesh.indices.size() % 3 != 0) return std::nullopt;
    for (std::uint32_t i : mesh.indices)
        if (i >= mesh.vertices.size()) return std::nullopt;

    FacetedMesh out;
    out.indices.reserve(mesh.indices.size());
    std::vector<bool> taken;  // per shared corner: already the last corner of some triangle
    std::unordered_map<CornerKey, std::uint32_t, CornerKeyHash> shared;
    shared.reserve(mesh.vertices.size());
    const auto cornerOf = [&](const Vertex& v) {
        auto [it, added] = shared.try_emplace(keyOf(v), std::uint32_t(out.vertices.size()));
        if (added) {
            out.vertices.push_back({v.position, v.normal, v.color, v.uv});
            taken.push_back(false);
        }
        return it->second;
    };

    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[t]];
        const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
        if (!isFacet(a, b, c)) return std::nullopt;
        std::array<std::uint32_t, 3> corners{cornerOf(a), cornerOf(b), cornerOf(c)};
        const Vec4 colour = a.color;
        const Vec3 normal = planeNormal(a, b, c);
        const auto carriesThis = [&](std::uint32_t corner) {
            return out.vertices[corner].color == colour && sameNormal(out.vertices[corner].normal, normal);
        };
        // Prefer a corner that already carries this colour and plane, keeping free corners for others.
        int last = -1;
        for (int k = 2; k >= 0 && last < 0; --k)
            if (taken[corners[k]] && carriesThis(corners[k])) last = k;
        for (int k = 2; k >= 0 && last < 0; --k)
            if (!taken[corners[k]]) last = k;
        if (last < 0) {
            const FacetedVertex copy = out.vertices[corners[2]];
            corners[2] = std::uint32_t(out.vertices.size());
            out.vertices.push_back(copy);
            taken.push_back(false);
            last = 2;
        }
        FacetedVertex& carrier = out.vertices[corners[last]];
        if (!taken[corners[last]]) {
            carrier.color = colour;
            carrier.normal = normal;
            taken[corners[last]] = true;
        }
        // Rotating the corners keeps the winding.
        for (int k = 1; k <= 3; ++k) out.indices.push_back(corners[(last + k) % 3]);
    }
    return out;
}

}  // namespace cw
