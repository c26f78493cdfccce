#pragma once
// `myJoystick`: the floating touch stick on the joystick panel ("myJoystickPanel").
//
// Wherever the finger goes down on the panel becomes the stick's centre; the knob picture
// ("joystickPic", a freely placed Image read in screen pixels) is shown under the finger and follows
// it. The finger's offset from the centre in inches of screen is the deflection, each axis clamped to
// -1..1 on its own (a square, not a circle). The result is published in the statics joyActive, joyX
// and joyY, which the swimmer's motion step reads at its next fixed step.
//
// onDown, onDrag and onUp are bound in the scene to the panel's pointer events (PointerHandlers) and
// read Input::pointerPosition. Nothing runs per frame.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace cw {
class Image;
}

class myJoystick : public cw::BehaviourOf<myJoystick> {
public:
    static constexpr const char* kind = "myJoystick";
    static void describe(cw::BehaviourTypeBuilder<myJoystick>& b);

    // A device that reports no density gets a phone's baseline density, so one inch of drag is still
    // a full deflection there.
    static constexpr float baselineDpi = 160.0f;

    // Shared with the motion step. Screen right and up are positive.
    static bool joyActive;
    static float joyX;
    static float joyY;
    // Back to released; called whenever a scene is loaded.
    static void resetShared();

    // Finds the knob and hides it; takes the screen density as the drag range.
    void onCreate() override;

    void onDown();
    void onDrag();
    void onUp();

    cw::Image* myJoystickPic = nullptr;  // belongs to the scene object "joystickPic"
    cw::Vec2 startPos{0.0f};             // screen pixels where the finger went down
    cw::Vec2 dragPos{0.0f};              // last screen pixels of the finger while dragging
    float moveRange = baselineDpi;       // drag in pixels for a full deflection: one inch

private:
    void placeKnob(cw::Vec2 screenPixels);
};
