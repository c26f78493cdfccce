#pragma once
// Builds a picture from a recipe: {"size": [w, h], "ops": [op, ...]}, drawn in order, coordinates in
// the picture's units (x right, y down), a unit a pixel unless it is drawn at a scale. Ops:
//   {"op": "fill", "color"}
//   {"op": "gradient", "from": [x, y], "to": [x, y], "colors": [c0, c1]}
//   {"op": "radial", "at", "r", "inner", "outer"}
//   {"op": "circle", "at", "r", "color"} and {"op": "ring", "at", "r", "width", "color"}
//   {"op": "ellipse", "at", "radii": [rx, ry], "rot", "color"}
//   {"op": "rrect", "rect": [x, y, w, h], "r", "color"} and {"op": "rrectOutline", ..., "width"}
//   {"op": "line", "points": [[x, y], ...], "width", "color"}   a polyline with round ends
//   {"op": "poly", "points", "color"}
//   {"op": "arc", "at", "r", "from", "to" (degrees, clockwise on screen from +x), "width", "color"}
//   {"op": "star", "at", "r", "inner" (fraction of r), "points", "rot", "color"}
//   {"op": "bubbles", "rect": [x, y, w, h], "count", "rmin", "rmax", "seed", "color"}
//   {"op": "pebbles", "count", "rmin", "rmax", "colors": [..], "seed"}      wraps at the edges (tiles)
//   {"op": "caustics", "color", "cells", "width", "seed"}                   wraps at the edges (tiles)
//   {"op": "noise", "amount", "seed"}                                       per-pixel brightness grain
//   {"op": "text", "text", "at": [x, baseline], "size", "color", "align", "outline", "outlineWidth", "shadow": [dx, dy],
//    "width", "box": {"rect": [x, y, w, h], "r", "color"}}   in the language of `words` (looked up by its
//    English); set smaller where wider than "width"; on a badge ("box") that widens to the right with them
//   {"op": "mesh", "mesh": "mesh/fish3", "at", "size", "rot": [x, y, z]}     a snapshot of a made mesh
//   {"op": "use", "ops": "name"}                                            the file's "opGroups" entry
#include <map>
#include <string>

#include "art/recipe.h"
#include "art/text_raster.h"
#include "engine/core/resources.h"
#include "engine/core/text_catalogue.h"

namespace cw::art {

struct ImageContext {
    const Resources& resources;             // meshes already made, for "mesh" ops
    const FontFace* font = nullptr;         // for "text" ops
    const TextCatalogue* words = nullptr;   // the language of "text" ops; none: English
    std::map<std::string, RecipeNode> opGroups;
};

// The picture `scale` pixels for each unit of its "size" along each axis (rounded to whole pixels);
// text and meshes keep their shape, sized by the smaller of the two.
ImageData buildImage(const RecipeNode& recipe, const ImageContext& context, Vec2 scale = Vec2(1.0f));
// The recipe's "size" in units (1 to 4096 each way).
Vec2 imageSize(const RecipeNode& recipe);
// The most pixels a picture is drawn at, each way.
constexpr int maxPixels = 4096;

}  // namespace cw::art
