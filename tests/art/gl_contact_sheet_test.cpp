// Developer look at the templates through the game's own renderer and lights: every fish, piranha,
// good and prop alone in front of a camera, on contact sheets written as PNG files into
// $CORALWICK_CONTACT_SHEET (skipped when that variable is not set). "fish_and_goods.png" is the
// README's picture; "templates_two_sides.png" shows each template from the side and from behind and
// above, as the swimmer's camera sees the fish in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "art/game_assets.h"
#include "art/painter.h"
#include "art/text_raster.h"
#include "engine/audio/audio_system.h"
#include "engine/core/content_loader.h"
#include "engine/core/engine.h"
#include "engine/core/render_components.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/widgets/register_widgets.h"
#include "game/game_registry.h"
#include "platform/sdl_window.h"
#include "tests/support/mesa_leak_check.h"
#include "platform/font_file.h"

namespace {

using cw::Vec3;

constexpr int cell = 160;
constexpr int labelHeight = 18;
constexpr float templateHeight = 15.0f;  // mid tank, where the sun reaches as in play

// A copy of what a template shows (its meshes, placements and materials) without its behaviours,
// bodies or sounds, so nothing of the game has to run to look at it.
void copyLooks(const cw::GameObject& from, cw::GameObject& to, cw::Scene& scene) {
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
    if (const auto* mesh = from.get<cw::MeshView>()) {
        auto& copy = to.add<cw::MeshView>();
        copy.mesh = mesh->mesh;
        copy.color = mesh->color;
        copy.texture = mesh->texture;
        copy.transparent = mesh->transparent;
        copy.emission = mesh->emission;
    }
    for (const auto& child : from.children())
        if (child->active()) copyLooks(*child, scene.createObject(child->name(), &to), scene);
}

void growBounds(const cw::GameObject& object, const cw::Resources& resources, Vec3& low, Vec3& high) {
    if (const auto* meshView = object.get<cw::MeshView>())
        if (const cw::MeshData* mesh = resources.findMesh(meshView->mesh)) {
            const cw::Mat4 world = object.worldMatrix();
            for (const auto& vertex : mesh->vertices) {
                const Vec3 p = Vec3(world * cw::Vec4(vertex.position, 1.0f));
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        }
    for (const auto& child : object.children()) growBounds(*child, resources, low, high);
}

class ContactSheet {
public:
    explicit ContactSheet(const std::filesystem::path& content) : loader_(registry_, content) {
        cw::registerCoreComponents(registry_);
        cw::registerWidgetComponents(registry_);
        cw::registerPhysicsComponents(registry_);
        cw::registerAudioComponents(registry_);
        registerGameComponents(registry_);
        window_ = std::make_unique<cw::SdlWindow>(cw::offscreenWindowOptions(cell, cell));
        cw::makeGameAssets(engine_.resources(), content);
        loader_.loadTemplates(engine_.resources());
        engine_.resources().setFontFile(cw::findFontFile(cw::textFont, content));
        renderer_ = std::make_unique<cw::Renderer>(engine_.resources());
        // The game's own camera colours and lights, read from its scene file.
        std::ifstream in(content / "scenes/main.json");
        const cw::Json scene = cw::Json::parse(in);
        for (const cw::Json& object : scene["objects"]) {
            const std::string name = object.value("name", "");
            if (name == "sun" || name == "ambientLight" || name == "mainCamera")
                engine_.scene().adopt(loader_.buildObject(object, "scenes/main.json", ""));
        }
        camera_ = engine_.scene().findByName("mainCamera");
        auto* lens = camera_->get<cw::Camera>();
        lens->aspect = 0.0f;
        lens->fieldOfView = 30.0f;
    }
    ~ContactSheet() {
        renderer_.reset();  // while its context is still there
        window_.reset();
    }

    // The template at `path` alone, seen from direction `from` (toward the camera, in the world).
    cw::ImageData picture(const std::string& path, Vec3 from) {
        const cw::GameObject* original = engine_.resources().findTemplate(path);
        EXPECT_NE(original, nullptr) << path;
        cw::Scene& scene = engine_.scene();
        cw::GameObject& copy = scene.createObject(path);
        copyLooks(*original, copy, scene);
        // Nose along +x, as most fish swim along the tank, seen from the front glass's side.
        copy.setPosition({0.0f, templateHeight, 0.0f});
        copy.setRotation(cw::eulerToQuat({0.0f, 90.0f, 0.0f}));
        Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
        growBounds(copy, engine_.resources(), low, high);
        const Vec3 centre = (low + high) * 0.5f;
        const float radius = std::max(glm::length(high - low) * 0.5f, 0.1f);
        const Vec3 eye = centre + glm::normalize(from) * (radius / std::sin(glm::radians(15.0f)));
        camera_->setPosition(eye);
        camera_->setRotation(cw::lookRotation(centre - eye, cw::worldUp));
        renderer_->draw(scene, cw::Screen{cell, cell, 0.0f});
        cw::ImageData frame = renderer_->readFrame();
        scene.destroyNow(copy);
        return frame;
    }

private:
    cw::ComponentRegistry registry_;
    cw::ContentLoader loader_;
    cw::Engine engine_;
    std::unique_ptr<cw::SdlWindow> window_;
    std::unique_ptr<cw::Renderer> renderer_;
    cw::GameObject* camera_ = nullptr;
};

void paste(cw::ImageData& sheet, const cw::ImageData& picture, int x0, int y0) {
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(&picture.rgba[std::size_t(y * picture.width) * 4], std::size_t(picture.width) * 4,
                    &sheet.rgba[(std::size_t(y0 + y) * std::size_t(sheet.width) + std::size_t(x0)) * 4]);
}

struct Entry {
    std::string path;
    std::vector<Vec3> sides;
};

// One row of cells per entry group: each entry fills as many cells as it has sides, labelled below.
cw::ImageData makeSheet(ContactSheet& sheetMaker, const std::vector<Entry>& entries, int columns,
                        const cw::art::FontFace& font) {
    int cellsUsed = 0;
    for (const Entry& e : entries) cellsUsed += int(e.sides.size());
    const int rows = (cellsUsed + columns - 1) / columns;
    cw::ImageData sheet = cw::art::blankImage(columns * cell, rows * (cell + labelHeight));
    cw::art::Painter(sheet).fill({0.02f, 0.1f, 0.2f, 1.0f});
    cw::art::TextStyle style;
    style.pixelHeight = 14.0f;
    style.color = {0.85f, 0.93f, 1.0f, 1.0f};
    int at = 0;
    for (const Entry& e : entries)
        for (const Vec3& side : e.sides) {
            const int x = (at % columns) * cell, y = (at / columns) * (cell + labelHeight);
            paste(sheet, sheetMaker.picture(e.path, side), x, y);
            font.draw(sheet, e.path, {float(x) + cell * 0.5f, float(y + cell + labelHeight - 5)}, style);
            ++at;
        }
    return sheet;
}

}  // namespace

TEST(ContactSheet, DrawsEveryCreatureAndPropAlone) {
    const char* out = std::getenv("CORALWICK_CONTACT_SHEET");
    if (!out) GTEST_SKIP() << "set CORALWICK_CONTACT_SHEET to a folder to write the contact sheets";
    const std::filesystem::path dir(out);
    std::filesystem::create_directories(dir);
    ContactSheet maker(cw::defaultContentDir());
    const cw::art::FontFace font(cw::findFontFile("DejaVu Sans:bold", cw::defaultContentDir()));

    const Vec3 threeQuarter{0.45f, 0.35f, 1.0f};  // beside, a little above and ahead
    const Vec3 behindAbove{-1.0f, 0.45f, 0.25f};  // as view 3 follows the swimmer
    std::vector<std::string> creatures, props;
    for (int i = 1; i <= 31; ++i) creatures.push_back("fish" + std::to_string(i));
    creatures.insert(creatures.end(), {"pir1", "pir2"});
    for (const char* good : {"crab", "nemo", "puffer", "stingray", "pearl", "bridge", "chest", "lobster", "ruins",
                             "seahorse", "squid", "octopus", "jellyFish", "castle", "stones", "sub", "starfish"})
        creatures.push_back(std::string("goods/") + good);
    props = {"hoop", "gem1", "gem2", "gem3", "gem4", "Splat"};

    std::vector<Entry> readme, twoSides;
    for (const std::string& path : creatures) {
        readme.push_back({path, {threeQuarter}});
        twoSides.push_back({path, {threeQuarter, behindAbove}});
    }
    for (const std::string& path : props) twoSides.push_back({path, {threeQuarter, behindAbove}});

    const cw::ImageData sheet = makeSheet(maker, readme, 10, font);
    EXPECT_TRUE(cw::writePng(sheet, dir / "fish_and_goods.png"));
    EXPECT_TRUE(cw::writePng(makeSheet(maker, twoSides, 12, font), dir / "templates_two_sides.png"));
}
