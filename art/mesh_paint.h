#pragma once
// Vertex colours of a mesh from a recipe node: a base colour, then optional layers in this order:
//   "color": "#rrggbb[aa]"                          base colour (white when absent)
//   "gradient": {"axis": "y", "to": "#..", "from": 0, "until": 1}
//                blends from the base colour to "to" along the axis, over the fraction of the mesh's
//                extent between "from" and "until"
//   "stripes": {"axis": "z", "count": 3, "color": "#..", "duty": 0.4, "phase": 0, "from": 0, "until": 1}
//                bands across the axis; "duty" is the part of each period they cover
//   "spots": {"count": 6, "radius": 0.1, "color": "#..", "seed": 1}   round spots (radius in units)
//   "jitter": 0.06                                  per-face brightness variation, for the low-poly look
// Flat meshes (three vertices per triangle) are coloured per face (two triangles sharing an edge count
// as one quad face) by the face centre, so bands and spots have crisp faceted edges; other meshes are
// coloured per vertex.
#include "art/recipe.h"
#include "engine/core/assets.h"

namespace cw::art {

void paintMesh(MeshData& mesh, const RecipeNode& paint);

// Deterministic hash in [0, 1) of an integer and a seed (the art's own randomness: it never draws from
// the game's generator, so making assets leaves the game's random sequence untouched).
float hash01(std::uint32_t n, std::uint32_t seed);

}  // namespace cw::art
