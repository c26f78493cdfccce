// make_icons CONTENT_DIR OUT_DIR NAME: makes the game's meshes from the recipes in CONTENT_DIR, draws
// the application icon (art/app_icon.h) and writes it as OUT_DIR/<N>x<N>/apps/NAME.png for every size
// of the desktop's hicolor icon theme.
// make_icons --page CONTENT_DIR OUT_DIR: the web page's pictures instead, into OUT_DIR: the icon at the
// sizes the manifest names (icon-192.png, icon-256.png, icon-512.png), the maskable icon
// (icon-maskable-512.png) and the picture of the "Turn your phone" screen (turn-phone.png).
// The icon files are not among the game's assets: the game would make them at every start for nothing.
// Exit status 0 on success, 1 with a message on stderr otherwise.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "art/app_icon.h"
#include "art/game_assets.h"
#include "engine/core/resources.h"
#include "engine/render/screenshot.h"

namespace {

constexpr int hicolorSizes[] = {16, 32, 48, 64, 128, 256, 512};
constexpr int pageIconSizes[] = {192, 256, 512};

void write(const cw::ImageData& picture, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    if (!cw::writePng(picture, file)) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
    const bool page = argc == 4 && std::string_view(argv[1]) == "--page";
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_icons CONTENT_DIR OUT_DIR NAME | make_icons --page CONTENT_DIR OUT_DIR\n");
        return 1;
    }
    const std::filesystem::path contentDir = argv[page ? 2 : 1], outDir = argv[page ? 3 : 2];
    try {
        cw::Resources resources;
        cw::makeGameAssets(resources, contentDir);
        const cw::ImageData icon = cw::art::drawAppIcon(resources, contentDir);
        if (page) {
            for (int size : pageIconSizes)
                write(cw::art::scaledIcon(icon, size), outDir / ("icon-" + std::to_string(size) + ".png"));
            write(cw::art::drawAppIcon(resources, contentDir, cw::art::maskableIconRecipe),
                  outDir / "icon-maskable-512.png");
            write(cw::art::drawPicture(resources, contentDir, cw::art::turnPhoneRecipe), outDir / "turn-phone.png");
            return 0;
        }
        const std::string name = argv[3];
        for (int size : hicolorSizes) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            write(cw::art::scaledIcon(icon, size), outDir / folder / "apps" / (name + ".png"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
