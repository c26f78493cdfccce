// The stand-ins of the fish and their pictures (drawn while a fish is small on screen): far fewer
// triangles, the same place and size, and at the size where the renderer switches to each, the same
// silhouette and colours. With CORALWICK_ART_PREVIEW set, the pairs are also written there as
// "fish_detail.png" (each fish full and as each stand-in at that stand-in's switch size, full and as
// its picture at the pictures' switch size, then every stand-in and the full fish close up).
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
#include "engine/render/mesh_pictures.h"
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
        // Sharp edges, as the pictures are made (mesh_pictures.h), so coverage compares alike.
        window_ = std::make_unique<cw::SdlWindow>(
            cw::offscreenWindowOptions(size, size, cw::GlApi::desktop33, 0));
        engine_.resources().setFontFile(cw::findFontFile(cw::textFont, cw::defaultContentDir()));
        renderer_ = std::make_unique<cw::Renderer>(engine_.resources());
        camera_ = &engine_.scene().createObject("mainCamera");
        auto& lens = camera_->add<cw::Camera>();
        lens.fieldOfView = fieldOfView;
        lens.background = background;
        // Copies in the same place look like one; as many as a crowd needs for pictures.
        for (int i = 0; i < cw::MeshPictures::copiesForPictures; ++i) {
            subjects_.push_back(&engine_.scene().createObject("subject"));
            subjects_.back()->add<cw::MeshView>();
        }
    }
    ~MeshPortrait() {
        renderer_.reset();
        window_.reset();
    }

    // `mesh` (a copy, under a path with no stand-in) drawn at 15 units depth, its bounding sphere
    // `radiusPixels` on screen, seen from `from`.
    cw::ImageData draw(const cw::MeshData& mesh, float radiusPixels, Vec3 from) {
        engine_.resources().addMesh("portrait/subject", mesh);
        return drawAt("portrait/subject", mesh, radiusPixels, from);
    }
    // The fish of `path` (copies of it and of its stand-in) drawn as `draw` does; small enough, as a
    // picture, which is made in a frame before.
    cw::ImageData drawPictured(const std::string& path, float radiusPixels, Vec3 from) {
        const std::string copy = "portrait/" + path;
        const cw::MeshData& full = *madeAssets().findMesh(path);
        if (!engine_.resources().findMesh(copy)) {
            engine_.resources().addMesh(copy, full);
            for (const cw::StandIn& standIn : cw::standIns)
                engine_.resources().addMesh(cw::standInPath(copy, standIn),
                                            *madeAssets().findMesh(cw::standInPath(path, standIn)));
        }
        cw::ImageData frame = drawAt(copy, full, radiusPixels, from);
        for (int i = 0; i < 20 && stats().picturesDrawn == 0; ++i) frame = drawAt(copy, full, radiusPixels, from);
        return frame;
    }
    const cw::RenderStats& stats() const { return renderer_->stats(); }

private:
    cw::ImageData drawAt(const std::string& path, const cw::MeshData& mesh, float radiusPixels, Vec3 from) {
        for (cw::GameObject* subject : subjects_) subject->get<cw::MeshView>()->mesh = path;
        const Box box = boundsOf(mesh);
        const Vec3 centre = (box.low + box.high) * 0.5f;
        float radius = 0.0f;
        for (const cw::Vertex& v : mesh.vertices) radius = std::max(radius, glm::distance(v.position, centre));
        // On screen: radius / depth * (size / 2) / tan(fov / 2) pixels.
        const float depth = radius * float(size) * 0.5f / std::tan(glm::radians(fieldOfView * 0.5f)) / radiusPixels;
        for (cw::GameObject* subject : subjects_) subject->setPosition(Vec3(0.0f, 15.0f, 0.0f) - centre);
        const Vec3 eye = Vec3(0.0f, 15.0f, 0.0f) + glm::normalize(from) * depth;
        camera_->setPosition(eye);
        camera_->setRotation(cw::lookRotation(Vec3(0.0f, 15.0f, 0.0f) - eye, cw::worldUp));
        renderer_->draw(engine_.scene(), cw::Screen{size, size, 0.0f});
        return renderer_->readFrame();
    }

public:
    static constexpr Vec4 background{0.05f, 0.2f, 0.35f, 1.0f};

private:
    std::unique_ptr<cw::SdlWindow> window_;
    cw::Engine engine_;
    std::unique_ptr<cw::Renderer> renderer_;
    cw::GameObject* camera_ = nullptr;
    std::vector<cw::GameObject*> subjects_;
};

struct Look {
    int covered = 0;
    Vec3 meanColour{0.0f};
    cw::Vec2 centre{0.0f};  // of the covered pixels: a fish turned the wrong way has it elsewhere
};

Look lookOf(const cw::ImageData& frame) {
    const Vec3 water = Vec3(MeshPortrait::background) * 255.0f;
    Look look;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
        const Vec3 p(frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]);
        if (glm::length(p - water) < 6.0f) continue;
        ++look.covered;
        look.meanColour += p;
        const int pixel = int(i / 4);
        look.centre += cw::Vec2(float(pixel % frame.width), float(pixel / frame.width));
    }
    if (look.covered > 0) {
        look.meanColour /= float(look.covered);
        look.centre /= float(look.covered);
    }
    return look;
}

void paste(cw::ImageData& sheet, const cw::ImageData& picture, int x0, int y0) {
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(&picture.rgba[std::size_t(y * picture.width) * 4], std::size_t(picture.width) * 4,
                    &sheet.rgba[(std::size_t(y0 + y) * std::size_t(sheet.width) + std::size_t(x0)) * 4]);
}

TEST(FishDetail, EachStandInAndThePicturesAtTheirSwitchSizeShowTheSameSilhouetteAndColours) {
    MeshPortrait portrait;
    const char* previewDir = std::getenv("CORALWICK_ART_PREVIEW");
    const int cell = MeshPortrait::size;
    // Full and stand-in at each stand-in's switch size, full and picture at the pictures' one; close up.
    const int columns = 2 * int(cw::standIns.size()) + 2 + int(cw::standIns.size()) + 1;
    cw::ImageData sheet = cw::art::blankImage(cell * columns, cell * int(fishPaths().size()));
    const Vec3 sides[] = {{1.0f, 0.2f, 0.0f}, {0.5f, 0.6f, -0.6f}};  // from the side; from behind and above
    // The same, along views of the pictures' grid (mesh_pictures.h): how near the nearest view comes is
    // the grid's matter, how close its picture comes is what is checked here.
    // The left side is the right side's picture mirrored.
    const Vec3 pictureSides[] = {{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {-0.4330127f, 0.5f, -0.75f}};
    // How far a stand-in or a picture may differ from the full fish, as a share of the covered pixels
    // and in mean colour (0-255).
    struct Tolerance {
        float coverage, colour, centre;  // centre: pixels
    };
    // Pictures are a little soft at their switch size (magnified 4 to 3 and filtered): thin fins seen
    // edge-on lose or gain a pixel's width, which shifts the share of fin and body colours, and fins of
    // about the water's colour count unevenly as covered. A picture lit from the wrong side or turned
    // the wrong way is off by far more.
    const Tolerance standInTolerance{0.12f, 12.0f, 2.0f}, pictureTolerance{0.15f, 24.0f, 4.0f};
    const auto expectAlike = [](const cw::ImageData& full, const cw::ImageData& other, const Tolerance& tolerance,
                                const std::string& what) {
        const Look a = lookOf(full), b = lookOf(other);
        ASSERT_GT(a.covered, 10) << what;
        EXPECT_NEAR(float(b.covered), float(a.covered), tolerance.coverage * float(a.covered)) << what;
        EXPECT_LT(glm::distance(a.centre, b.centre), tolerance.centre) << what << " (pixels off)";
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(b.meanColour[c], a.meanColour[c], tolerance.colour) << what << " channel " << c;
    };
    const float picturePixels = cw::picturesBelowPixels * 0.98f;
    int row = 0;
    for (const std::string& path : fishPaths()) {
        const cw::MeshData& full = *madeAssets().findMesh(path);
        int column = 0;
        const auto preview = [&](const cw::ImageData& picture) {
            if (previewDir) paste(sheet, picture, column++ * cell, row * cell);
        };
        for (const cw::StandIn& standIn : cw::standIns) {
            const cw::MeshData& coarser = *madeAssets().findMesh(cw::standInPath(path, standIn));
            for (const Vec3& from : sides)
                expectAlike(portrait.draw(full, standIn.belowPixels, from),
                            portrait.draw(coarser, standIn.belowPixels, from), standInTolerance,
                            path + std::string(standIn.suffix));
            preview(portrait.draw(full, standIn.belowPixels, sides[0]));
            preview(portrait.draw(coarser, standIn.belowPixels, sides[0]));
        }
        for (const Vec3& from : pictureSides) {
            const cw::ImageData mesh = portrait.draw(full, picturePixels, from);
            const cw::ImageData picture = portrait.drawPictured(path, picturePixels, from);
            EXPECT_EQ(portrait.stats().picturesDrawn, cw::MeshPictures::copiesForPictures) << path;
            expectAlike(mesh, picture, pictureTolerance, path + " as a picture");
        }
        preview(portrait.draw(full, picturePixels, pictureSides[0]));
        preview(portrait.drawPictured(path, picturePixels, pictureSides[0]));
        for (const cw::StandIn& standIn : cw::standIns)
            preview(portrait.draw(*madeAssets().findMesh(cw::standInPath(path, standIn)), cell * 0.45f, sides[0]));
        preview(portrait.draw(full, cell * 0.45f, sides[0]));
        ++row;
    }
    if (previewDir) {
        std::filesystem::create_directories(previewDir);
        EXPECT_TRUE(cw::writePng(sheet, std::filesystem::path(previewDir) / "fish_detail.png"));
    }
}

}  // namespace
