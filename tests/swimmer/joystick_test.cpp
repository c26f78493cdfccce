// The floating touch stick: deflection in inches of screen per axis, the knob under the finger, and
// the release.
#include "engine/widgets/widget_layout.h"
#include "swimmer_fixture.h"

namespace swimmer::test {
namespace {

// Where the knob is drawn now: the centre of its laid-out rectangle, in screen pixels.
Vec2 knobCentre(SwimmerWorld& world) {
    for (const cw::WidgetEntry& e : cw::widgetsInDrawOrder(world.engine().scene(), world.engine().screen()))
        if (e.object == &world.object("joystickPic")) return e.placement.rect.center();
    ADD_FAILURE() << "the knob is not drawn";
    return Vec2{-1.0f};
}

struct DensityCase {
    float reportedDpi;
    float moveRange;  // pixels per inch the stick uses
};

void PrintTo(const DensityCase& c, std::ostream* os) { *os << "reported dpi " << c.reportedDpi; }

class JoystickDrag : public ::testing::TestWithParam<DensityCase> {};

// Down, two inches right and half an inch up, back onto the centre, up.
TEST_P(JoystickDrag, DeflectionIsInchesFromTheDownClampedPerAxis) {
    SwimmerWorld world(GetParam().reportedDpi);
    world.showJoystick();
    myJoystick& stick = world.joystick();
    const float inch = GetParam().moveRange;
    EXPECT_FLOAT_EQ(stick.moveRange, inch);
    EXPECT_FALSE(stick.myJoystickPic->enabled());

    const Vec2 centre{500.0f, 250.0f};
    world.pointer(cw::PointerPhase::down, centre);
    world.frame();
    EXPECT_TRUE(myJoystick::joyActive);
    EXPECT_TRUE(stick.myJoystickPic->enabled());
    EXPECT_EQ(knobCentre(world), centre);

    const Vec2 finger = centre + Vec2{2.0f * inch, 0.5f * inch};
    world.pointer(cw::PointerPhase::drag, finger);
    world.frame();
    EXPECT_FLOAT_EQ(myJoystick::joyX, 1.0f);
    EXPECT_FLOAT_EQ(myJoystick::joyY, 0.5f);
    EXPECT_EQ(knobCentre(world), finger);  // two inches out: the knob is not held to the range

    world.pointer(cw::PointerPhase::drag, centre);
    world.frame();
    EXPECT_FLOAT_EQ(myJoystick::joyX, 0.0f);
    EXPECT_FLOAT_EQ(myJoystick::joyY, 0.0f);
    EXPECT_TRUE(myJoystick::joyActive);

    world.pointer(cw::PointerPhase::drag, centre - Vec2{0.6f * inch, 3.0f * inch});
    world.frame();
    EXPECT_FLOAT_EQ(myJoystick::joyX, -0.6f);
    EXPECT_FLOAT_EQ(myJoystick::joyY, -1.0f);

    // The up is routed before the frame's fixed steps, so no step sees the old values.
    world.pointer(cw::PointerPhase::up, centre);
    world.engine().frame(0.0);
    EXPECT_FALSE(myJoystick::joyActive);
    EXPECT_FLOAT_EQ(myJoystick::joyX, 0.0f);
    EXPECT_FLOAT_EQ(myJoystick::joyY, 0.0f);
    EXPECT_FALSE(stick.myJoystickPic->enabled());
}

// A device that reports no density (0) gets a phone's baseline of 160 dots per inch.
INSTANTIATE_TEST_SUITE_P(Swimmer, JoystickDrag,
                         ::testing::Values(DensityCase{160.0f, 160.0f}, DensityCase{320.0f, 320.0f},
                                           DensityCase{0.0f, 160.0f}));

}  // namespace
}  // namespace swimmer::test
