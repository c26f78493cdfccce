#pragma once
// A convex shape inside a mesh's solid body, given by its corners, for hiding what lies behind the
// mesh (occlusion_buffer.h).
//
// The body is a group of the mesh's triangles that closes on itself: triangles joined edge to edge
// (corners at equal positions are one corner) in which every edge is met by exactly two triangles,
// once each way round, enclosing a volume with the faces wound clockwise seen from outside (the
// mesh's convention, cross(b - a, c - a) pointing out). Open parts such as fins without thickness or
// half-spheres set on the body are no body. Of several bodies the largest is taken.
//
// The shape lies inside the body, clear of its surface by a small share (`innerClearance`) of the
// body's size: from any point outside the body, every line of sight to the shape passes through one of
// the body's front faces first, with room to spare for rounding. So where the mesh is drawn whole (not
// cut by the near or far plane, not mirrored), it covers the shape's outline on screen, nearer than
// the shape.
// - Where the body is convex, to within a little (no corner of it lies outside the plane of one of its
//   faces by more than innerClearance of its size), the shape is the body itself shrunk toward its
//   middle until it lies inside the planes of all its faces (a point inside all of them is inside the
//   body). At most maxInnerCorners of its corners are kept, spread over it (the hull of some of them
//   lies inside it too), so that marking it costs little.
// - Otherwise the shape is a box, grown from the middle of the body's bounds a face at a time for as
//   long as its middle is inside (by winding number) and no triangle of the body comes near it.
#include <vector>

#include "engine/core/assets.h"

namespace cw {

inline constexpr float innerClearance = 0.01f;
inline constexpr std::size_t maxInnerCorners = 24;

// The shape's corners in the mesh's own axes; none when the mesh has no body or, not convex, its
// bounds' middle is not inside it.
std::vector<Vec3> innerHull(const MeshData& mesh);

}  // namespace cw
