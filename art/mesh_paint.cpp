/*
 * Colours the vertices of a mesh from one recipe node. The node's settings and the mesh's extent
 * are gathered once, then the same rule is evaluated at face centres for flat meshes and at
 * vertices for the rest. Each layer works on the result of the one before: stripes and spots
 * replace the colour under them, and jitter scales what is left. Randomness comes from a hash of
 * indices and seeds, so equal input gives equal colours. Flat meshes need their normals set
 * beforehand, because the pairing of triangles compares them.
 */
#include "art/mesh_paint.h"

#include <algorithm>
#include <cmath>

namespace cw::art {
namespace {
int axisIndex(const RecipeNode& node, const std::string& key, const std::string& fallback) {
    const std::string axis = node.text(key, fallback);
    if (axis == "x") return 0;
    if (axis == "y") return 1;
    if (axis == "z") return 2;
    // Has to leave by throwing, since no index is returned after it.
    node.fail("expected \"x\", \"y\" or \"z\"", key);
}

struct Bounds {
    // Starts inside out, so the first vertex sets both ends.
    Vec3 low{1e30f}, high{-1e30f};
    float fraction(Vec3 p, int axis) const {
        const float span = high[axis] - low[axis];
        // An axis without extent counts as its middle, 0.5, which avoids dividing by zero on a
        // flat shape.
        return span > 1e-9f ? (p[axis] - low[axis]) / span : 0.5f;
    }
};

// One colouring rule, evaluated at a point of the mesh.
class Layers {
public:
    // Copies out what at() needs, so neither the mesh nor the node is used afterwards. The extent
    // is that of the mesh as passed in: buildPart paints before it places, so bands and spot radii
    // scale along with the part.
    Layers(const MeshData& mesh, const RecipeNode& paint) {
        for (const Vertex& v : mesh.vertices) {
            bounds_.low = glm::min(bounds_.low, v.position);
            bounds_.high = glm::max(bounds_.high, v.position);
        }
        base_ = paint.color("color", Vec4(1));
        if (paint.has("gradient")) {
            const RecipeNode g = paint["gradient"];
            gradient_ = true;
            gradientAxis_ = axisIndex(g, "axis", "y");
            gradientTo_ = g.color("to");
            gradientFrom_ = g.number("from", 0.0f);
            gradientUntil_ = g.number("until", 1.0f);
        }
        if (paint.has("stripes")) {
            const RecipeNode s = paint["stripes"];
            stripes_ = true;
            stripeAxis_ = axisIndex(s, "axis", "z");
            // A count of 0 still gives one band.
            stripeCount_ = std::max(1, s.count("count", 3));
            stripeColor_ = s.color("color");
            stripeDuty_ = s.number("duty", 0.4f);
            stripePhase_ = s.number("phase", 0.0f);
            stripeFrom_ = s.number("from", 0.0f);
            stripeUntil_ = s.number("until", 1.0f);
        }
        if (paint.has("spots")) {
            const RecipeNode s = paint["spots"];
            spotColor_ = s.color("color");
            spotRadius_ = s.number("radius", 0.1f);
            const int count = s.count("count", 6);
            const auto seed = std::uint32_t(s.integer("seed", 1));
            // The empty check also protects size() - 1 below from wrapping round.
            for (int i = 0; i < count && !mesh.vertices.empty(); ++i) {
                // Spots are centred on existing vertices, so changing the tessellation moves them
                // even with the same seed, and two may land on one vertex. The product can round
                // up to the vertex count on large meshes, hence the min.
                const auto k = std::size_t(hash01(std::uint32_t(i), seed) * float(mesh.vertices.size()));
                spots_.push_back(mesh.vertices[std::min(k, mesh.vertices.size() - 1)].position);
            }
        }
        jitter_ = paint.number("jitter", 0.0f);
    }

    Vec4 at(Vec3 p, std::uint32_t face) const {
        Vec4 c = base_;
        if (gradient_) {
            // "until" may lie below "from": the blend then runs the other way along the axis.
            const float span = gradientUntil_ - gradientFrom_;
            // With from 1 and until 0, a point at fraction 0.25 gives (0.25 - 1) / -1 = 0.75 of
            // the blend. When both ends coincide, the tiny divisor turns the blend into a sharp
            // step.
            const float f = (bounds_.fraction(p, gradientAxis_) - gradientFrom_) / (std::abs(span) < 1e-6f ? 1e-6f : span);
            c = glm::mix(c, gradientTo_, std::clamp(f, 0.0f, 1.0f));
        }
        if (stripes_) {
            const float f = (bounds_.fraction(p, stripeAxis_) - stripeFrom_) / std::max(1e-6f, stripeUntil_ - stripeFrom_);
            if (f >= 0 && f <= 1) {
                // With count 3, duty 0.4 and phase 0, f = 0.4 gives cycle 1.2, whose remainder 0.2
                // is inside a band; f = 0.5 gives 1.5, whose remainder 0.5 is in the gap.
                const float cycle = f * float(stripeCount_) + stripePhase_;
                if (cycle - std::floor(cycle) < stripeDuty_) c = stripeColor_;
            }
        }
        for (const Vec3& s : spots_)
            if (glm::distance(s, p) < spotRadius_) c = spotColor_;
        if (jitter_ > 0) {
            // The factor lies between 1 - jitter and 1 + jitter: at 0.06 a hash of 0 gives 0.94
            // and 0.5 gives 1. Alpha is left alone below.
            const float k = 1.0f + jitter_ * (2.0f * hash01(face, 977) - 1.0f);
            c = Vec4(glm::clamp(Vec3(c) * k, Vec3(0), Vec3(1)), c.a);
        }
        return c;
    }

private:
    Bounds bounds_;
    Vec4 base_{1};
    bool gradient_ = false;
    int gradientAxis_ = 1;
    Vec4 gradientTo_{1};
    float gradientFrom_ = 0, gradientUntil_ = 1;
    bool stripes_ = false;
    int stripeAxis_ = 2, stripeCount_ = 3;
    Vec4 stripeColor_{1};
    float stripeDuty_ = 0.4f, stripePhase_ = 0, stripeFrom_ = 0, stripeUntil_ = 1;
    std::vector<Vec3> spots_;
    Vec4 spotColor_{1};
    float spotRadius_ = 0.1f;
    float jitter_ = 0;
};

// Compares counts only: without sharing, each index has a vertex of its own, so a face can be
// coloured without bleeding into its neighbours.
bool isFlat(const MeshData& mesh) { return mesh.vertices.size() == mesh.indices.size(); }
}  // namespace

float hash01(std::uint32_t n, std::uint32_t seed) {
    std::uint32_t h = n * 0x9E3779B1u ^ (seed + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Only the top 24 bits are kept, which a float holds exactly, so the result cannot round up to
    // 1.
    return float(h >> 8) / float(1u << 24);
}

void paintMesh(MeshData& mesh, const RecipeNode& paint) {
    const Layers layers(mesh, paint);
    if (isFlat(mesh)) {
        // Two neighbouring triangles that share an edge and face the same way are one quad of the shape:
        // colour them as one, so bands cross the body square instead of in a zigzag of half-quads. (The
        // two sides of a shape without thickness share edges too, facing away from each other.)
        auto corner = [&](std::size_t face, int k) -> Vertex& { return mesh.vertices[mesh.indices[face * 3 + std::size_t(k)]]; };
        auto shared = [&](std::size_t f, std::size_t g) {
            int same = 0;
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) same += corner(f, a).position == corner(g, b).position ? 1 : 0;
            // Positions are compared exactly, so the shared corners must be equal copies. Three
            // matches would be the same triangle twice, not a quad.
            return same == 2 && glm::dot(corner(f, 0).normal, corner(g, 0).normal) > 0.0f;
        };
        const std::size_t faces = mesh.indices.size() / 3;
        for (std::size_t f = 0; f < faces;) {
            // Only consecutive triangles are paired, so the two halves of a quad must follow each
            // other in the index list.
            const std::size_t n = f + 1 < faces && shared(f, f + 1) ? 2 : 1;
            Vec3 centre(0);
            for (std::size_t g = f; g < f + n; ++g)
                for (int k = 0; k < 3; ++k) centre += corner(g, k).position;
            // The shared corners count twice, yet a parallelogram keeps its true centre because
            // they are opposite ends of its diagonal: for a unit square the x sum is 3 over 6
            // corners, 0.5.
            centre /= float(3 * n);
            // Both halves use the first triangle's index, so jitter gives them the same
            // brightness.
            const Vec4 c = layers.at(centre, std::uint32_t(f));
            for (std::size_t g = f; g < f + n; ++g)
                for (int k = 0; k < 3; ++k) corner(g, k).color = c;
            f += n;
        }
        return;
    }
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        mesh.vertices[i].color = layers.at(mesh.vertices[i].position, std::uint32_t(i));
}

}  // namespace cw::art
