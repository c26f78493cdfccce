// make_icons CONTENT_DIR OUT_DIR NAME: makes the game's meshes from the recipes in CONTENT_DIR, draws
// the application icon (art/app_icon.h) and writes it as OUT_DIR/<N>x<N>/apps/NAME.png for every size
// of the desktop's hicolor icon theme. The desktop's icon files are not among the game's assets: the
// game would make them at every start for nothing.
// Exit status 0 on success, 1 with a message on stderr otherwise.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "art/app_icon.h"
#include "art/game_assets.h"
#include "engine/core/resources.h"
#include "engine/render/screenshot.h"

namespace {

constexpr int hicolorSizes[] = {16, 32, 48, 64, 128, 256, 512};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_icons CONTENT_DIR OUT_DIR NAME\n");
        return 1;
    }
    const std::filesystem::path contentDir = argv[1], outDir = argv[2];
    const std::string name = argv[3];
    try {
        cw::Resources resources;
        cw::makeGameAssets(resources, contentDir);
        const cw::ImageData icon = cw::art::drawAppIcon(resources, contentDir);
        for (int size : hicolorSizes) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            const std::filesystem::path file = outDir / folder / "apps" / (name + ".png");
            std::filesystem::create_directories(file.parent_path());
            if (!cw::writePng(cw::art::scaledIcon(icon, size), file))
                throw std::runtime_error("cannot write " + file.string());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
