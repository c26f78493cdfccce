// The controller's motion and camera work: every fixed step the steering input turns the swimmer,
// the forward push drives it while a game runs and its drift is cancelled; every frame the main
// camera is placed for the current view; the view button cycles the views.
#include <algorithm>
#include <optional>

#include "engine/core/engine.h"
#include "engine/physics/body.h"
#include "game/menu.h"
#include "swimmer/my_joystick.h"

void menu::describeMotion(cw::BehaviourTypeBuilder<menu>& b) {
    b
        .operation("changeView", &menu::changeView);
}

namespace {

using cw::Vec3;

// How far the desired roll and pitch move toward their targets each step.
constexpr float settleFraction = 0.2f;

// Tilt of the device: an acceleration of -0.5 g on the device's y axis is level.
constexpr float tiltGain = 3.0f;
constexpr float maxTiltSteer = 1.5f;
constexpr float maxTiltClimb = 1.3f;

constexpr int lastView = 6;

struct CameraPlacement {
    Vec3 position;
    cw::Quat rotation;
};

cw::Quat lookingAt(Vec3 from, Vec3 target, Vec3 up = cw::worldUp) { return cw::lookRotation(target - from, up); }

// Where the camera stands and how it is turned in `view`, for a swimmer at `p` with forward `f` and
// right `r`; none for a number that is not a view.
std::optional<CameraPlacement> cameraFor(int view, Vec3 p, Vec3 f, Vec3 r) {
    const Vec3 u = cw::worldUp;
    // Views 0 to 3 follow the swimmer: a spot and an aim point in its forward, world-up, right terms.
    auto follow = [&](Vec3 at, Vec3 aim) {
        const Vec3 from = p + at.x * f + at.y * u + at.z * r;
        const Vec3 target = p + aim.x * f + aim.y * u + aim.z * r;
        return CameraPlacement{from, lookingAt(from, target)};
    };
    switch (view) {
    case 0: return follow({2.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
    case 1: return follow({-2.0f, 2.0f, 0.0f}, {5.0f, 1.5f, 0.0f});
    case 2: return follow({-1.2f, 1.0f, -1.0f}, {5.0f, 1.5f, -1.0f});
    case 3: return follow({-5.0f, 2.0f, -0.5f}, {5.0f, 1.5f, -1.0f});
    case 4: {
        const Vec3 from{p.x, 10.0f, 30.0f};
        return CameraPlacement{from, lookingAt(from, p + 5.0f * f)};
    }
    case 5: return CameraPlacement{{0.0f, 55.0f, 47.0f}, cw::eulerToQuat({36.0f, 180.0f, 0.0f})};
    case 6: {
        // Straight down the world up says nothing about the roll; the back glass (-z) is taken as up,
        // so the picture continues view 5 tilted all the way down: the front glass at the bottom of
        // the screen and the tank's long x axis across the wide picture, as seen from in front.
        const Vec3 from{0.0f, 78.0f, 0.0f};
        return CameraPlacement{from, lookingAt(from, Vec3{0.0f}, -cw::worldForward)};
    }
    default: return std::nullopt;
    }
}

}  // namespace

void menu::changeView() {
    cameraView = cameraView < lastView ? cameraView + 1 : 0;
    playClip(clickSound);
}

void menu::onFixedStep() {
    if (needToSaveCoins) saveCoins();
    motionStep();
}

void menu::motionStep() {
    cw::GameObject& swimmer = object();
    cw::Body* body = swimmer.get<cw::Body>();
    if (gameState == playing && body) body->addForceInOwnAxes({0.0f, 0.0f, forwardForce}, cw::Push::force);

    // A joystick whose panel was hidden under a held finger never hears the finger's up; it is let go
    // here, so the swimmer does not go on steering by the last deflection after the game.
    if (myJoystick::joyActive && joystickPanel && !joystickPanel->activeInTree()) {
        if (auto* stick = joystickPanel->get<myJoystick>()) stick->onUp();
        else myJoystick::resetShared();
    }

    float steer = 0.0f;
    if (myJoystick::joyActive) {
        steer = myJoystick::joyX;
        accelerator = {myJoystick::joyX, -myJoystick::joyY, 0.0f};
    } else {
        const cw::Input& input = engine().input();
        if (platformVersion == 2) accelerator = {input.horizontal(), input.vertical(), 0.0f};
        if (platformVersion == 0 || platformVersion == 10) {
            const Vec3 a = input.acceleration();
            accelerator = {std::clamp(a.x * tiltGain, -maxTiltSteer, maxTiltSteer),
                           std::clamp((a.y + 0.5f) * tiltGain, -maxTiltClimb, maxTiltClimb), 0.0f};
        }
        steer = accelerator.x;
    }

    // Plain interpolation of the numbers. The yaw is kept in [0, 360): summed without end it grows so
    // large over hours of turning that a small steer rounds away.
    myShipDesiredRot.y = cw::wrapDegrees(myShipDesiredRot.y + steer * turnSpeed);
    myShipDesiredRot.z += (-steer * maxTurnLean - myShipDesiredRot.z) * settleFraction;
    myShipDesiredRot.x += (accelerator.y * maxTilt - myShipDesiredRot.x) * settleFraction;

    swimmer.setRotation(cw::lerpRotation(swimmer.rotation(), cw::eulerToQuat(myShipDesiredRot),
                                         std::clamp(sensitivity, 0.0f, 1.0f)));

    if (body) {
        // The velocity the last physics step left, in the swimmer's axes as just turned.
        const Vec3 v = glm::inverse(swimmer.rotation()) * body->velocity();
        body->addForceInOwnAxes({xMotion ? -v.x : 0.0f, yMotion ? -v.y : 0.0f, zMotion ? -v.z : 0.0f},
                                cw::Push::velocityChange);
    }
}

void menu::placeCamera() {
    cw::GameObject* camera = scene().findByName("mainCamera");
    if (!camera) return;
    const cw::GameObject& swimmer = object();
    const auto placement = cameraFor(cameraView, swimmer.position(), swimmer.forward(), swimmer.right());
    if (!placement) return;
    camera->setPosition(placement->position);
    camera->setRotation(placement->rotation);
}
