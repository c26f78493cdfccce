// The swimmer's parts in the real game, headless: the scene's view button, the joystick panel's
// bindings, the camera placed by the controller's frame, and the figure found by its names.
#include "swimmer_fixture.h"
#include "tests/support/session_fixture.h"

namespace swimmer::test {
namespace {

class SwimmerSession : public cw::test::SessionTest {
protected:
    SwimmerSession() : SessionTest("swimmer") {}
    void SetUp() override {
        SessionTest::SetUp();
        SessionOptions options = sessionOptions(5, "swimmer-under-test");
        options.dpi = 160.0f;
        startSession(options);
    }
};

// The start view 3 for the swimmer at its scene start (0, 15, 0) facing +x: behind, above and a little
// to its left, which is +z; seven clicks go round to it again, each with the click sound.
TEST_F(SwimmerSession, ViewButtonCyclesTheViewsAroundTheStartView) {
    expectNear(object("mainCamera").position(), {-5.0f, 17.0f, 0.5f});
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(session_->click("viewButton"));
    EXPECT_EQ(controller().cameraView, 3);
    session_->frame();
    EXPECT_EQ(session_->recordingAudio()->takeRecorded(), std::vector<std::string>(7, "clickSound"));

    session_->click("viewButton");
    session_->frame();
    expectNear(object("mainCamera").position(), {controller().object().position().x, 10.0f, 30.0f});
}

// In a free swim a finger on the joystick panel steers: one inch right is full steer, 2 degrees of
// yaw a step; the figure kicks meanwhile.
TEST_F(SwimmerSession, JoystickPanelSteersDuringAFreeSwim) {
    menu::whichGame = menu::freeSwim;
    menu::gameState = menu::startRequested;
    for (int i = 0; i < 30 && menu::gameState != menu::playing; ++i) session_->frame();
    ASSERT_EQ(menu::gameState, menu::playing);
    ASSERT_TRUE(object("myJoystickPanel").activeInTree());

    cw::Input& input = session_->engine().input();
    input.queuePointer({cw::PointerPhase::down, {200.0f, 200.0f}});
    input.queuePointer({cw::PointerPhase::drag, {360.0f, 200.0f}});
    session_->frame();
    EXPECT_TRUE(myJoystick::joyActive);
    EXPECT_FLOAT_EQ(myJoystick::joyX, 1.0f);
    const float yaw = controller().myShipDesiredRot.y;
    session_->frames(3);  // 0.05 s: two or three fixed steps
    const float turned = controller().myShipDesiredRot.y - yaw;
    EXPECT_TRUE(std::abs(turned - 4.0f) < 1e-3f || std::abs(turned - 6.0f) < 1e-3f) << turned;

    input.queuePointer({cw::PointerPhase::up, {360.0f, 200.0f}});
    session_->frame();
    EXPECT_FALSE(myJoystick::joyActive);

    const cw::Quat left = object("leftLeg").localRotation();
    const cw::Quat right = object("rightLeg").localRotation();
    expectSameRotation(left, glm::conjugate(right));
    EXPECT_LT(std::abs(glm::dot(left, right)), 0.9999f);
}

}  // namespace
}  // namespace swimmer::test
