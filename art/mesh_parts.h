#pragma once
// Builds a mesh from a recipe: a list of parts, each a primitive shape or a named group of parts,
// painted (see mesh_paint.h) and placed.
//
// A part: {"shape": "box" | "sphere" | "cylinder" | "cone" | "torus" | "lathe" | "extrude" | "quad" | "fish",
//          shape fields (below), paint fields, "smooth": false,
//          "at": [x, y, z], "rot": [x, y, z] (Euler degrees, the game's order), "scale": [x, y, z] or s,
//          "repeat": {"count": n, "at": [..], "rot": [..], "scale": s}   copy k is the part placed k
//                    times more by that step (rings of arms, curling chains of segments),
//          "mirror": "x" | "y" | "z"                                      adds a mirrored copy}
// or {"group": "name", placement fields}: the parts of the file's "groups" entry of that name.
// Shape fields: box "size"; sphere "size", "segments": [slices, stacks]; cylinder "radius", "radiusTop",
// "height", "slices"; cone "radius", "height", "slices"; torus "radius", "tube", "segments": [major, minor];
// lathe "profile": [[radius, y], ...], "slices"; extrude "outline": [[x, y], ...] or
// "blob": {"radius", "lobes", "wobble", "points", "seed"}, and "depth"; fish: see fish_shape.h.
// Parts are faceted (flat normals) unless "smooth" is true; "uv": [su, sv] scales the texture coordinates
// (boxes and quads carry 0..1 per face, so a scaled uv tiles a texture).
#include <map>
#include <string>

#include "art/recipe.h"
#include "engine/core/assets.h"

namespace cw::art {

using PartGroups = std::map<std::string, RecipeNode>;

MeshData buildParts(const RecipeNode& parts, const PartGroups& groups);

// One part, placed (used by buildParts and by shapes made of parts).
MeshData buildPart(const RecipeNode& part, const PartGroups& groups);

}  // namespace cw::art
