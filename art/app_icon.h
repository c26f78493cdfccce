#pragma once
// The application icon and the page's other pictures: picture recipes of the content folder
// ({"size": [w, h], "ops": [...]}, the ops of image_recipe.h, so they may show the game's own models).
// The desktop's icon files (tools/make_icons.cpp) and the window's icon are scaled copies of the icon.
#include <filesystem>

#include "engine/core/assets.h"
#include "engine/core/resources.h"

namespace cw::art {

constexpr const char* appIconRecipe = "app_icon.json";
constexpr int appIconSize = 512;  // the recipe's size; the largest desktop icon
// The icon for launchers that cut their own shape out of it: a full square, the fish inside the
// middle circle of 80 % that every such shape keeps.
constexpr const char* maskableIconRecipe = "app_icon_maskable.json";
// The picture of the page's "Turn your phone" screen.
constexpr const char* turnPhoneRecipe = "turn_phone.json";

// Draws the recipe `file` of `contentDir` with the meshes `resources` already hold. Throws
// std::runtime_error naming the file when it cannot be read.
ImageData drawPicture(const Resources& resources, const std::filesystem::path& contentDir, const char* file);

// Draws the icon (appIconRecipe). Throws std::runtime_error naming the file when it cannot be read or
// is not a square picture of appIconSize.
ImageData drawAppIcon(const Resources& resources, const std::filesystem::path& contentDir,
                      const char* file = appIconRecipe);

// A square copy `size` pixels wide, filtered in linear light with the colours weighted by their alpha,
// so that transparent edges do not darken.
ImageData scaledIcon(const ImageData& icon, int size);

}  // namespace cw::art
