// The tank's scenery as the scene file places it: plants and rocks keep out of the volume the fish and
// the swimmer use, and the floor, frame and back wall meet the glass walls.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "art/game_assets.h"
#include "engine/core/content_loader.h"
#include "engine/core/engine.h"
#include "engine/core/render_components.h"
#include "engine/physics/physics_registration.h"

namespace {

using cw::Vec3;

// Where fish swim and the swimmer steers.
constexpr Vec3 swimLow{-49.0f, 3.0f, -20.0f};
constexpr Vec3 swimHigh{49.0f, 30.0f, 20.0f};

struct Box {
    Vec3 low{std::numeric_limits<float>::max()};
    Vec3 high{-std::numeric_limits<float>::max()};
};

struct TankScene {
    cw::ComponentRegistry registry;
    cw::Engine engine;
    cw::GameObject* tank = nullptr;

    TankScene() {
        cw::registerCoreComponents(registry);
        cw::registerPhysicsComponents(registry);
        cw::makeGameAssets(engine.resources(), cw::defaultContentDir());
        const cw::ContentLoader loader(registry, cw::defaultContentDir());
        std::ifstream in(cw::defaultContentDir() / "scenes/tank.json");
        const cw::Json file = cw::Json::parse(in);
        for (const cw::Json& object : file["objects"]) {
            cw::GameObject& root = engine.scene().adopt(loader.buildObject(object, "scenes/tank.json", ""));
            if (root.name() == "tank") tank = &root;
        }
    }

    // The world bounds of the mesh an object draws, and the vertices of it inside the swimming volume.
    Box meshBounds(const cw::GameObject& object, int* inside = nullptr) {
        Box box;
        const auto* meshView = object.get<cw::MeshView>();
        const cw::MeshData* mesh = meshView ? engine.resources().findMesh(meshView->mesh) : nullptr;
        EXPECT_NE(mesh, nullptr) << object.name();
        if (!mesh) return box;
        const cw::Mat4 world = object.worldMatrix();
        for (const auto& vertex : mesh->vertices) {
            const Vec3 p = Vec3(world * cw::Vec4(vertex.position, 1.0f));
            box.low = glm::min(box.low, p);
            box.high = glm::max(box.high, p);
            if (inside && glm::all(glm::greaterThan(p, swimLow)) && glm::all(glm::lessThan(p, swimHigh))) ++*inside;
        }
        return box;
    }
};

TEST(TankLayout, PlantsAndRocksStayOutOfTheSwimmingVolume) {
    TankScene scene;
    ASSERT_NE(scene.tank, nullptr);
    int pieces = 0;
    for (const char* group : {"plants", "rocks"}) {
        const cw::GameObject* parent = scene.tank->child(group);
        ASSERT_NE(parent, nullptr) << group;
        for (const auto& piece : parent->children()) {
            int inside = 0;
            scene.meshBounds(*piece, &inside);
            EXPECT_EQ(inside, 0) << piece->name() << " reaches into the swimming volume";
            ++pieces;
        }
    }
    EXPECT_GT(pieces, 0);
}

TEST(TankLayout, FloorFrameAndBackWallMeetTheGlass) {
    TankScene scene;
    ASSERT_NE(scene.tank, nullptr);
    const auto bounds = [&](const char* name) { return scene.meshBounds(*scene.tank->child(name)); };
    const Box front = bounds("frontGlass"), back = bounds("backGlass"), left = bounds("leftGlass"),
              right = bounds("rightGlass"), floor = bounds("floor"), frame = bounds("tankFrame"),
              wall = bounds("backWall");
    // The gravel's bottom is the floor collider's bottom, its pebbles lie below the swimming volume,
    // and it reaches from glass to glass.
    EXPECT_NEAR(floor.low.y, 0.0f, 0.05f);
    EXPECT_LT(floor.high.y, swimLow.y);
    EXPECT_NEAR(floor.low.x, left.high.x, 0.6f);
    EXPECT_NEAR(floor.high.x, right.low.x, 0.6f);
    EXPECT_NEAR(floor.low.z, back.high.z, 0.6f);
    EXPECT_NEAR(floor.high.z, front.low.z, 0.6f);
    // The frame's posts stand on the glass edges: its outside just covers the glass.
    EXPECT_NEAR(frame.low.x, left.low.x, 0.6f);
    EXPECT_NEAR(frame.high.x, right.high.x, 0.6f);
    EXPECT_NEAR(frame.high.z, front.high.z, 0.6f);
    EXPECT_NEAR(frame.low.z, back.low.z, 0.6f);
    EXPECT_NEAR(frame.high.y, front.high.y, 0.6f);
    // The painted back wall and its relief stand behind the back glass, as wide as the tank.
    EXPECT_LT(wall.high.z, back.low.z);
    EXPECT_GT(wall.low.z, back.low.z - 5.0f);
    EXPECT_NEAR(wall.low.x, left.low.x, 1.0f);
    EXPECT_NEAR(wall.high.x, right.high.x, 1.0f);
}

}  // namespace
