#pragma once
// A whole fish from a handful of numbers: body, tail, dorsal and belly fins, side fins and eyes,
// nose along +z, back up (+y), centred so the nose is at z = +length/2 and the tail tip at -length/2.
//
// Fields (lengths in units, other sizes as fractions):
//   "length" 1.5, "height" 0.6, "width" 0.3          overall size at scale 1
//   "peak" 0.6     where along the body (0 tail, 1 nose) it is thickest
//   "nose" 2.0     nose roundness: 2 round, toward 1 pointed
//   "belly" 1.0    lower half's height relative to the upper half
//   "peduncle" 0.18  body height at the tail root, relative to the greatest height
//   "rings" 10, "slices" 8                            facets along and around the body
//   "tail": {"length": 0.28 of length, "spread": 0.55 of height, "fork": 0.35}
//   "dorsal": {"from": 0.3, "until": 0.65, "height": 0.35 of height, "sweep": 0.12 of length}  (optional)
//   "anal": same fields, below the body (optional)
//   "pectoral": {"size": 0.16 of length, "at": 0.68}     (optional)
//   "eye": {"size": 0.09 of length, "at": 0.86, "color": "#..", "pupil": "#.."}
//   "body": paint of the body, "fins": paint of the fins (see mesh_paint.h)
//   "teeth": {"count": 6, "size": 0.05 of length, "color": "#.."}  a row along the upper lip
#include "art/recipe.h"
#include "engine/core/assets.h"

namespace cw::art {

// How finely a fish is made. Every make has fins without thickness and eyes of which only the outer
// halves are made (the inner halves lie inside the body). The coarse make is the stand-in drawn while
// the fish is small on screen (engine/render/mesh_detail.h): half the rings (at least 3), the same
// slices, and eyes, pupils and teeth of few facets. It keeps the fins' shapes, and its body takes each
// facet's colour from the nearest facets of the full body, so stripes, spots and jitter stay where
// they are. Smaller still, the renderer draws pictures of the full make.
enum class FishDetail { full, coarse };

MeshData fishShape(const RecipeNode& fish, FishDetail detail = FishDetail::full);

}  // namespace cw::art
