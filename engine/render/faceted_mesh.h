#pragma once
// Faceted (flat-shaded) meshes in a compact form for drawing.
//
// The art gives a faceted mesh every triangle its own three corners, all with the triangle's face
// normal and one colour. Drawn that way, the GPU shades three vertices per triangle. The compact form
// shares each corner among the triangles that meet there and keeps what is per triangle on one of
// them: the colour and the normal are read `flat`, from a triangle's last corner (the provoking vertex
// of OpenGL 3.3 and of OpenGL ES 3.0), so every triangle's last corner carries that triangle's colour
// and the unit normal of its plane, so that the shaders can light a triangle once, at that corner. A
// shared corner serves as the last corner only of triangles of one colour and one plane (to within
// 1e-4); where none of a triangle's corners is free for it, a copy of one corner is added.
// Triangles keep their winding (corners are only rotated) and their order.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/assets.h"

namespace cw {

struct FacetedVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f};  // on a triangle's last corner, the triangle's; elsewhere whatever it was there
    Vec4 color{1.0f};
    Vec2 uv{0.0f};
};

struct FacetedMesh {
    std::vector<FacetedVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The compact form of `mesh`, or nothing when `mesh` is not faceted: some triangle's corners differ in
// normal or colour, or its normal does not point the way its winding does (cross(b - a, c - a)).
// Corners are shared when position and texture coordinate are the same to the bit.
std::optional<FacetedMesh> shareFacetedCorners(const MeshData& mesh);

}  // namespace cw
