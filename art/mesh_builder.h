#pragma once
// Mesh primitives and the operations that combine them, for the procedural art.
//
// Winding: every triangle (a, b, c) made here has cross(b - a, c - a) pointing out of the surface, the
// same way as its normal: dot(cross(b - a, c - a), normal) > 0. In the game's frame, which is left-handed
// as seen on screen, such a triangle reads clockwise from outside, which is what the renderer treats
// as a front face (it mirrors z in its view transform and culls with clockwise front faces).
// A transform with a negative determinant (a mirror) reverses the triangles to keep this rule.
//
// Units are engine units; every primitive is centred on its origin unless its comment says otherwise.
// Vertex colours start white; the parts interpreter paints them.
#include <vector>

#include "engine/core/assets.h"

namespace cw::art {

// A box of the given full size. Each face has its own vertices (flat), uv 0..1 per face.
MeshData box(Vec3 size);

// A unit quad in the x-y plane facing +z, uv (0,0) at the lower left.
MeshData quad();

// A body of revolution about the y axis. `profile` holds (radius, y) from the bottom up; an end with
// radius 0 closes in a point, an end with a radius above 0 gets a flat cap, or is left open when
// `capEnds` is false (for a part whose open end lies inside another). Needs 2+ points.
MeshData lathe(const std::vector<Vec2>& profile, int slices, bool capEnds = true);

// An ellipsoid with the given full extent (diameters) along x, y and z.
MeshData ellipsoid(Vec3 size, int slices, int stacks);

// A cylinder or cone frustum along y from -height/2 to +height/2; a radius of 0 gives a point.
MeshData cylinder(float bottomRadius, float topRadius, float height, int slices);

// A torus in the x-y plane (its opening looks along z): `radius` to the tube's centre line, `tube` the
// tube's radius.
MeshData torus(float radius, float tube, int majorSegments, int minorSegments);

// A flat shape: the polygon `outline` (x, y; any orientation, simple, not self-crossing) extruded along
// z from -depth/2 to +depth/2, with both caps. With a depth of 0 it is the two caps back to back, with
// no walls.
MeshData extrude(std::vector<Vec2> outline, float depth);

// Applies `m` to positions and its inverse transpose to normals (renormalised); reverses the triangles
// when `m` mirrors.
void transformMesh(MeshData& mesh, const Mat4& m);

// Appends `part` to `into`.
void append(MeshData& into, const MeshData& part);

// Gives every triangle its own three vertices with the face normal (the faceted low-poly look).
void flatShade(MeshData& mesh);

// Sets each vertex normal to the area-weighted mean of the faces that use it (shared vertices only).
void smoothShade(MeshData& mesh);

// Composition of translation, Euler rotation (degrees, the game's order) and scale.
Mat4 placement(Vec3 at, Vec3 eulerDegrees, Vec3 scale);

}  // namespace cw::art
