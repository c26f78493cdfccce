#pragma once
// The application icon: the picture recipe `appIconRecipe` of the content folder ({"size": [512, 512],
// "ops": [...]}, the ops of image_recipe.h, so the icon may show the game's own models). The desktop's
// icon files (tools/make_icons.cpp) and the window's icon are scaled copies of it.
#include <filesystem>

#include "engine/core/assets.h"
#include "engine/core/resources.h"

namespace cw::art {

constexpr const char* appIconRecipe = "app_icon.json";
constexpr int appIconSize = 512;  // the recipe's size; the largest desktop icon

// Draws the icon with the meshes `resources` already hold. Throws std::runtime_error naming the file
// when it cannot be read or is not a square picture of appIconSize.
ImageData drawAppIcon(const Resources& resources, const std::filesystem::path& contentDir);

// A square copy `size` pixels wide, filtered in linear light with the colours weighted by their alpha,
// so that transparent edges do not darken.
ImageData scaledIcon(const ImageData& icon, int size);

}  // namespace cw::art
