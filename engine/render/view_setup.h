#pragma once
// Where the main camera looks from and what part of the screen its picture fills.
//
// The game's frame is left-handed as seen on screen (x right, y up, z forward), so the view transform
// mirrors z into OpenGL's right-handed eye space (z toward the viewer). The mirror turns the meshes'
// winding (clockwise seen from outside) into clockwise on screen: front faces are clockwise.
//
// A camera with a fixed aspect (Camera::aspect > 0, 2.0 in the game) keeps that aspect on every screen:
// its picture is the largest centred rectangle of that shape (letterboxing: bars above and below on a
// taller screen, at the sides on a wider one). The bars are cleared to the camera's background, which
// is also the fog colour, so they read as more water rather than as black borders. Widgets still span
// the whole screen. A camera with aspect 0 fills the screen.
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace cw {

class GameObject;
class Camera;

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest rectangle of `aspect` (width / height) centred on a `screenWidth` x `screenHeight`
// screen; the whole screen for aspect <= 0.
Viewport letterbox(int screenWidth, int screenHeight, float aspect);

struct ViewSetup {
    Mat4 view{1.0f};        // world to OpenGL eye space (z mirrored)
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f};
    Viewport viewport;
    Vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
};

// The view of `camera` on its object for `screen`; the object's scale is ignored.
ViewSetup makeViewSetup(const GameObject& cameraObject, const Camera& camera, const Screen& screen);

// A sphere test against the six planes of a view-projection matrix.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    bool intersectsSphere(Vec3 center, float radius) const;

private:
    Vec4 planes_[6];
};

}  // namespace cw
