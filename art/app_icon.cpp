/*
 * Draws pictures from JSON recipes on disk, holds the icon to one fixed size, and resamples it
 * into square copies of other sizes.
 */
#include "art/app_icon.h"

#include <stb_image_resize.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "art/image_recipe.h"

namespace cw::art {

ImageData drawPicture(const Resources& resources, const std::filesystem::path& contentDir, const char* name) {
    const std::filesystem::path file = contentDir / name;
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // With exceptions turned off, bad JSON comes back as a discarded value, so the error below can
    // name the file.
    const Json recipe = Json::parse(in, nullptr, false);
    if (recipe.is_discarded()) throw std::runtime_error(file.string() + " is not JSON");
    // The context has no font and no word catalogue; meshes come from `resources`, so they must be
    // made before this call.
    return buildImage(RecipeNode(recipe, file.filename().string(), ""), ImageContext{resources, nullptr, {}});
}

ImageData drawAppIcon(const Resources& resources, const std::filesystem::path& contentDir, const char* file) {
    const ImageData icon = drawPicture(resources, contentDir, file);
    if (icon.width != appIconSize || icon.height != appIconSize)
        throw std::runtime_error((contentDir / file).string() + ": the icon must be " + std::to_string(appIconSize) +
                                 " pixels square");
    return icon;
}

ImageData scaledIcon(const ImageData& icon, int size) {
    if (icon.width == size && icon.height == size) return icon;
    ImageData out{size, size, std::vector<std::uint8_t>(std::size_t(size) * std::size_t(size) * 4)};
    // Strides of 0 mean tightly packed rows; of the 4 channels, number 3 is alpha, and flags 0
    // mark the colours as not premultiplied. The result is 0 on failure.
    if (!stbir_resize_uint8_srgb(icon.rgba.data(), icon.width, icon.height, 0, out.rgba.data(), size, size, 0, 4, 3, 0))
        throw std::runtime_error("cannot scale the icon to " + std::to_string(size) + " pixels");
    return out;
}

}  // namespace cw::art
