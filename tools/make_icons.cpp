// make_icons CONTENT_DIR ICON_RECIPE OUT_DIR NAME: makes the game's meshes from the recipes in
// CONTENT_DIR, draws the picture recipe ICON_RECIPE ({"size": [512, 512], "ops": [...]}, the ops of
// art/image_recipe.h, so the icon may show the game's own models) and writes it as
// OUT_DIR/<N>x<N>/apps/NAME.png for every size of the desktop's hicolor icon theme.
// The icon is not one of the game's assets: the game would make it at every start for nothing.
// Exit status 0 on success, 1 with a message on stderr otherwise.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/game_assets.h"
#include "art/image_recipe.h"
#include "engine/core/resources.h"
#include "engine/render/screenshot.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>
#pragma GCC diagnostic pop

namespace {

constexpr int hicolorSizes[] = {16, 32, 48, 64, 128, 256, 512};

// A square copy of `image` `size` pixels wide, filtered in linear light with the colours weighted by
// their alpha so that transparent edges do not darken.
cw::ImageData scaled(const cw::ImageData& image, int size) {
    if (image.width == size && image.height == size) return image;
    cw::ImageData out{size, size, std::vector<std::uint8_t>(std::size_t(size) * std::size_t(size) * 4)};
    const int ok = stbir_resize_uint8_srgb(image.rgba.data(), image.width, image.height, 0, out.rgba.data(), size,
                                           size, 0, 4, 3, 0);
    if (!ok) throw std::runtime_error("cannot scale the icon to " + std::to_string(size) + " pixels");
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_icons CONTENT_DIR ICON_RECIPE OUT_DIR NAME\n");
        return 1;
    }
    const std::filesystem::path contentDir = argv[1], recipeFile = argv[2], outDir = argv[3];
    const std::string name = argv[4];
    try {
        cw::Resources resources;
        cw::makeGameAssets(resources, contentDir);
        std::ifstream in(recipeFile);
        if (!in) throw std::runtime_error("cannot read " + recipeFile.string());
        const cw::Json recipe = cw::Json::parse(in);
        const cw::ImageData icon = cw::art::buildImage(cw::art::RecipeNode(recipe, recipeFile.filename().string(), ""),
                                                       cw::art::ImageContext{resources, nullptr, {}});
        constexpr int largest = hicolorSizes[std::size(hicolorSizes) - 1];
        if (icon.width != icon.height || icon.width < largest)
            throw std::runtime_error(recipeFile.string() + ": the icon must be square and at least " +
                                     std::to_string(largest) + " pixels wide");
        for (int size : hicolorSizes) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            const std::filesystem::path file = outDir / folder / "apps" / (name + ".png");
            std::filesystem::create_directories(file.parent_path());
            if (!cw::writePng(scaled(icon, size), file)) throw std::runtime_error("cannot write " + file.string());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
