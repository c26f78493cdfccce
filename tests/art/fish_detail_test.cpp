// The stand-ins of the fish (drawn while a fish is small on screen): far fewer triangles, the same
// place and size, and at the size where the renderer switches to each, the same silhouette and
// colours. With CORALWICK_ART_PREVIEW set, the pairs are also written there as "fish_detail.png" (each
// fish full and as each stand-in at that stand-in's switch size, then every stand-in close up).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "art/game_assets.h"
#include "art/painter.h"
#include "engine/core/content_loader.h"
#include "engine/core/engine.h"
#include "engine/core/render_components.h"
#include "engine/render/mesh_detail.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "platform/sdl_window.h"
#include "platform/font_file.h"

namespace {

using cw::Vec3;
using cw::Vec4;

std::vector<std::string> fishPaths() {
    std::vector<std::string> paths;
    for (int i = 1; i <= 31; ++i) paths.push_back("mesh/fish" + std::to_string(i));
    paths.insert(paths.end(), {"mesh/pir1", "mesh/pir2"});
    return paths;
}

struct Box {
    Vec3 low{1e30f}, high{-1e30f};
};

Box boundsOf(const cw::MeshData& mesh) {
    Box b;
    for (const cw::Vertex& v : mesh.vertices) {
        b.low = glm::min(b.low, v.position);
        b.high = glm::max(b.high, v.position);
    }
    return b;
}

cw::Resources& madeAssets() {
    static cw::Resources resources = [] {
        cw::Resources r;
        cw::makeGameAssets(r, cw::defaultContentDir());
        return r;
    }();
    return resources;
}

TEST(FishDetail, EachStandInHasAtMostAboutHalfTheTrianglesOfTheMakeBeforeInTheSameBox) {
    const cw::Resources& r = madeAssets();
    for (const std::string& path : fishPaths()) {
        const cw::MeshData* full = r.findMesh(path);
        ASSERT_NE(full, nullptr) << path;
        const cw::MeshData* finer = full;
        for (const cw::StandIn& standIn : cw::standIns) {
            const cw::MeshData* coarser = r.findMesh(cw::standInPath(path, standIn));
            ASSERT_NE(coarser, nullptr) << path << " has no stand-in " << standIn.suffix;
            EXPECT_LE(float(coarser->indices.size()), 0.55f * float(finer->indices.size())) << path << standIn.suffix;
            const Box a = boundsOf(*full), b = boundsOf(*coarser);
            const float length = a.high.z - a.low.z;
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(a.low[axis], b.low[axis], 0.06f * length) << path << standIn.suffix << " axis " << axis;
                EXPECT_NEAR(a.high[axis], b.high[axis], 0.06f * length) << path << standIn.suffix << " axis " << axis;
            }
            finer = coarser;
        }
    }
}

// One mesh alone in front of the camera under the renderer's default light, on the game's water colour.
class MeshPortrait {
public:
    static constexpr int size = 96;
    static constexpr float fieldOfView = 30.0f;

    MeshPortrait() {
        window_ = std::make_unique<cw::SdlWindow>(cw::offscreenWindowOptions(size, size));
        engine_.resources().setFontFile(cw::findFontFile(cw::textFont, cw::defaultContentDir()));
        renderer_ = std::make_unique<cw::Renderer>(engine_.resources());
        camera_ = &engine_.scene().createObject("mainCamera");
        auto& lens = camera_->add<cw::Camera>();
        lens.fieldOfView = fieldOfView;
        lens.background = background;
        subject_ = &engine_.scene().createObject("subject");
        subject_->add<cw::MeshRenderer>();
    }
    ~MeshPortrait() {
        renderer_.reset();
        window_.reset();
    }

    // `mesh` (a copy, under a path with no stand-in) drawn at 15 units depth, its bounding sphere
    // `radiusPixels` on screen, seen from `from`.
    cw::ImageData draw(const cw::MeshData& mesh, float radiusPixels, Vec3 from) {
        engine_.resources().addMesh("portrait/subject", mesh);
        subject_->get<cw::MeshRenderer>()->mesh = "portrait/subject";
        const Box box = boundsOf(mesh);
        const Vec3 centre = (box.low + box.high) * 0.5f;
        float radius = 0.0f;
        for (const cw::Vertex& v : mesh.vertices) radius = std::max(radius, glm::distance(v.position, centre));
        // On screen: radius / depth * (size / 2) / tan(fov / 2) pixels.
        const float depth = radius * float(size) * 0.5f / std::tan(glm::radians(fieldOfView * 0.5f)) / radiusPixels;
        subject_->setPosition(Vec3(0.0f, 15.0f, 0.0f) - centre);
        const Vec3 eye = Vec3(0.0f, 15.0f, 0.0f) + glm::normalize(from) * depth;
        camera_->setPosition(eye);
        camera_->setRotation(cw::lookRotation(Vec3(0.0f, 15.0f, 0.0f) - eye, cw::worldUp));
        renderer_->draw(engine_.scene(), cw::Screen{size, size, 0.0f});
        return renderer_->readFrame();
    }

    static constexpr Vec4 background{0.05f, 0.2f, 0.35f, 1.0f};

private:
    std::unique_ptr<cw::SdlWindow> window_;
    cw::Engine engine_;
    std::unique_ptr<cw::Renderer> renderer_;
    cw::GameObject* camera_ = nullptr;
    cw::GameObject* subject_ = nullptr;
};

struct Look {
    int covered = 0;
    Vec3 meanColour{0.0f};
};

Look lookOf(const cw::ImageData& frame) {
    const Vec3 water = Vec3(MeshPortrait::background) * 255.0f;
    Look look;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
        const Vec3 p(frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]);
        if (glm::length(p - water) < 6.0f) continue;
        ++look.covered;
        look.meanColour += p;
    }
    if (look.covered > 0) look.meanColour /= float(look.covered);
    return look;
}

void paste(cw::ImageData& sheet, const cw::ImageData& picture, int x0, int y0) {
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(&picture.rgba[std::size_t(y * picture.width) * 4], std::size_t(picture.width) * 4,
                    &sheet.rgba[(std::size_t(y0 + y) * std::size_t(sheet.width) + std::size_t(x0)) * 4]);
}

TEST(FishDetail, EachStandInAtItsSwitchSizeShowsTheSameSilhouetteAndColours) {
    const cw::Resources& r = madeAssets();
    MeshPortrait portrait;
    const char* previewDir = std::getenv("CORALWICK_ART_PREVIEW");
    const int cell = MeshPortrait::size;
    const int columns = 3 * int(cw::standIns.size());  // full and stand-in at the switch size; close up
    cw::ImageData sheet = cw::art::blankImage(cell * columns, cell * int(fishPaths().size()));
    const Vec3 sides[] = {{1.0f, 0.2f, 0.0f}, {0.5f, 0.6f, -0.6f}};  // from the side; from behind and above
    // How far the stand-in may differ, as a share of the covered pixels and in mean colour (0-255).
    // Under 8 pixels a fish covers 40 to 120 pixels, and the full fish's thick fins and highlights
    // alias into a few lone bright pixels that the tiny one's flat fins do not have, each 1 to 2 % of
    // the fish.
    struct Tolerance {
        float coverage, colour;
    };
    const Tolerance tolerances[] = {{0.12f, 12.0f}, {0.2f, 28.0f}};
    static_assert(std::size(tolerances) == cw::standIns.size());
    int row = 0;
    for (const std::string& path : fishPaths()) {
        const cw::MeshData& full = *r.findMesh(path);
        int column = 0;
        for (std::size_t level = 0; level < cw::standIns.size(); ++level) {
            const cw::StandIn& standIn = cw::standIns[level];
            const Tolerance& tolerance = tolerances[level];
            const cw::MeshData& coarser = *r.findMesh(cw::standInPath(path, standIn));
            for (const Vec3& from : sides) {
                const Look a = lookOf(portrait.draw(full, standIn.belowPixels, from));
                const Look b = lookOf(portrait.draw(coarser, standIn.belowPixels, from));
                ASSERT_GT(a.covered, 10) << path;
                EXPECT_NEAR(float(b.covered), float(a.covered), tolerance.coverage * float(a.covered))
                    << path << standIn.suffix;
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(b.meanColour[c], a.meanColour[c], tolerance.colour)
                        << path << standIn.suffix << " channel " << c;
            }
            if (previewDir) {
                paste(sheet, portrait.draw(full, standIn.belowPixels, sides[0]), column++ * cell, row * cell);
                paste(sheet, portrait.draw(coarser, standIn.belowPixels, sides[0]), column++ * cell, row * cell);
            }
        }
        if (previewDir)
            for (const cw::StandIn& standIn : cw::standIns)
                paste(sheet, portrait.draw(*r.findMesh(cw::standInPath(path, standIn)), cell * 0.45f, sides[0]),
                      column++ * cell, row * cell);
        ++row;
    }
    if (previewDir) {
        std::filesystem::create_directories(previewDir);
        EXPECT_TRUE(cw::writePng(sheet, std::filesystem::path(previewDir) / "fish_detail.png"));
    }
}

}  // namespace
