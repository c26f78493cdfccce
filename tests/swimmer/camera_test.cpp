// The seven camera views, placed every frame, and the view button that cycles them.
#include "engine/core/render_components.h"
#include "swimmer_fixture.h"

namespace swimmer::test {
namespace {

struct ViewCase {
    int view;
    Vec3 position;
    Vec3 aim;    // the direction the camera looks, not normalised
    Vec3 right;  // the camera's right axis
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << "view " << c.view; }

class CameraView : public ::testing::TestWithParam<ViewCase> {};

// The swimmer stands at (10, 12, -5) facing +x, so its right is -z. The camera is placed while the
// game is paused: it is per-frame work.
TEST_P(CameraView, PlacesAndAimsTheMainCamera) {
    const ViewCase& c = GetParam();
    SwimmerWorld world;
    world.engine().clock().setTimeScale(0.0f);
    world.controller().cameraView = c.view;
    world.frame();
    const cw::GameObject& camera = world.object("mainCamera");
    expectNear(camera.position(), c.position);
    expectNear(camera.forward(), glm::normalize(c.aim));
    expectNear(camera.right(), glm::normalize(c.right));
}

INSTANTIATE_TEST_SUITE_P(
    Swimmer, CameraView,
    ::testing::Values(ViewCase{0, {12, 12, -5}, {1, 0, 0}, {0, 0, -1}},
                      ViewCase{1, {8, 14, -5}, {7, -0.5f, 0}, {0, 0, -1}},
                      ViewCase{2, {8.8f, 13, -4}, {6.2f, 0.5f, 0}, {0, 0, -1}},
                      ViewCase{3, {5, 14, -4.5f}, {10, -0.5f, 0.5f}, {0.5f, 0, -10}},
                      ViewCase{4, {10, 10, 30}, {5, 2, -35}, {-35, 0, -5}},
                      // 36 degrees down, facing -z.
                      ViewCase{5, {0, 55, 47}, {0, -0.587785f, -0.809017f}, {-1, 0, 0}},
                      // Straight down, seen as from in front of the tank: +x to the left.
                      ViewCase{6, {0, 78, 0}, {0, -1, 0}, {-1, 0, 0}}),
    [](const auto& info) { return "view" + std::to_string(info.param.view); });

TEST(SwimmerCamera, SevenPressesOfTheViewButtonReturnToTheViewBefore) {
    SwimmerWorld world;
    world.frame();
    const Vec3 before = world.object("mainCamera").position();
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(world.ui().press(world.object("viewButton")));
        seen.push_back(world.controller().cameraView);
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 5, 6, 0, 1, 2, 3}));
    world.frame();
    expectNear(world.object("mainCamera").position(), before);
}

TEST(SwimmerCamera, MainCameraRendersAtAspectTwo) {
    SwimmerWorld world;
    EXPECT_FLOAT_EQ(world.object("mainCamera").get<cw::Camera>()->aspect, 2.0f);
}

}  // namespace
}  // namespace swimmer::test
