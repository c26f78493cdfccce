// Developer look at the art: writes every picture, and snapshots of every mesh from four sides, as PNG
// files into $CORALWICK_ART_PREVIEW (skipped when that variable is not set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "art/game_assets.h"
#include "art/mesh_snapshot.h"
#include "art/painter.h"
#include "engine/core/content_loader.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {
std::string fileName(std::string path) {
    for (char& c : path)
        if (c == '/') c = '_';
    return path + ".png";
}

void save(const std::filesystem::path& dir, const std::string& path, const cw::ImageData& image) {
    stbi_write_png((dir / fileName(path)).string().c_str(), image.width, image.height, 4, image.rgba.data(),
                   image.width * 4);
}
}  // namespace

TEST(ArtPreview, WritesPicturesAndMeshSnapshots) {
    const char* out = std::getenv("CORALWICK_ART_PREVIEW");
    if (!out) GTEST_SKIP() << "set CORALWICK_ART_PREVIEW to a folder to write the previews";
    const std::filesystem::path dir(out);
    std::filesystem::create_directories(dir);
    cw::Resources resources;
    cw::makeGameAssets(resources, cw::defaultContentDir());
    for (const std::string& path : resources.imagePaths()) save(dir, path, *resources.findImage(path));
    // Meshes on contact sheets of eight rows, each row one mesh seen from four sides.
    const char* only = std::getenv("CORALWICK_ART_MESHES");  // a part of the path, to look at a few
    std::vector<std::string> meshes;
    for (const std::string& path : resources.meshPaths())
        if (!only || path.find(only) != std::string::npos) meshes.push_back(path);
    constexpr int cell = 150, rows = 8;
    for (std::size_t first = 0; first < meshes.size(); first += rows) {
        cw::ImageData sheet = cw::art::blankImage(4 * cell, rows * cell);
        cw::art::Painter(sheet).fill({0.16f, 0.32f, 0.45f, 1.0f});
        for (std::size_t r = 0; r < rows && first + r < meshes.size(); ++r) {
            const cw::Vec3 sides[4] = {{0, -90, 0}, {0, 180, 0}, {-35, -135, 0}, {-70, 0, 0}};
            for (int i = 0; i < 4; ++i) {
                cw::art::SnapshotView view;
                view.eulerDegrees = sides[i];
                view.centre = {cell * (float(i) + 0.5f), cell * (float(r) + 0.5f)};
                view.size = cell * 0.85f;
                cw::art::drawMeshSnapshot(sheet, *resources.findMesh(meshes[first + r]), view);
            }
        }
        save(dir, "sheet" + std::to_string(first / rows) + "_" + meshes[first], sheet);
    }
}
