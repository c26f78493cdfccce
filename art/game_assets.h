#pragma once
// Makes every mesh, picture and sound clip of the game from the recipes under contentDir/"art" and
// adds them to the resources under their resource paths ("mesh/fish7", "goods/crabPic",
// "sounds/clickSound", ...). The same recipes always give byte-identical assets.
//
// Each recipe file (*.json, read in name order) may hold:
//   "meshes":  {"mesh/path": {"parts": [part, ...]}}         see mesh_parts.h
//   "groups":  {"name": [part, ...]}                         parts shared within the file
//   "fish":    {"mesh/path": fish}, over "fishDefaults"      see fish_shape.h
//   "images":  {"path": {"size": [w, h], "ops": [...]}}      see image_recipe.h
//   "opGroups": {"name": [op, ...]}, "font": "DejaVu Sans:bold"  picture ops shared in the file, the text
//                                                            font (a fontconfig pattern: font_file.h)
//   "clips":   {"sounds/path": {"gain", "voices": [...]}}    see synth.h
// All meshes are made first, then the clips, then the pictures (which may show meshes). Assets of one
// step are made side by side on the machine's cores and added in recipe order.
// A file that cannot be read or a bad recipe throws cw::ContentError naming the file and the field;
// resources already added by then stay. The resources keep the recipes as their PictureMaker, which
// draws a picture again larger when it is shown larger than it was made.
#include <filesystem>

#include "engine/core/resources.h"
#include "engine/core/text_catalogue.h"

namespace cw {

// The words pictures draw ("text" ops) are in the language of `words` (English without one).
void makeGameAssets(Resources& resources, const std::filesystem::path& contentDir,
                    const TextCatalogue* words = nullptr);
// Makes again, in the language of `words`, the pictures that draw words (the house advertisement's,
// the promotional picture), in place of those there: for a change of language.
void repaintWords(Resources& resources, const std::filesystem::path& contentDir, const TextCatalogue& words);

}  // namespace cw
