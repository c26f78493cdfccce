/*
 * Derives the camera's picture area, its matrices and the culling planes. makeViewSetup() takes
 * the viewport from letterbox() and builds viewProjection, the kind of matrix from which a Frustum
 * extracts its six planes for sphere tests.
 */
#include "engine/render/view_setup.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/render_components.h"

namespace cw {

// For aspect 2.0 a 1000 x 1000 screen gives a height of 500 at y = 250. Rounding cannot bring a
// side to 0, while an empty screen gives an empty viewport.
Viewport letterbox(int screenWidth, int screenHeight, float aspect) {
    Viewport v{0, 0, std::max(screenWidth, 0), std::max(screenHeight, 0)};
    if (aspect <= 0.0f || screenWidth <= 0 || screenHeight <= 0) return v;
    const float screenAspect = float(screenWidth) / float(screenHeight);
    if (screenAspect > aspect) {
        v.width = std::max(1, int(std::lround(float(screenHeight) * aspect)));
        v.x = (screenWidth - v.width) / 2;
    } else {
        v.height = std::max(1, int(std::lround(float(screenWidth) / aspect)));
        v.y = (screenHeight - v.height) / 2;
    }
    return v;
}

ViewSetup makeViewSetup(const GameObject& cameraObject, const Camera& camera, const Screen& screen) {
    ViewSetup s;
    s.cameraPosition = cameraObject.position();
    s.viewport = letterbox(screen.width, screen.height, camera.aspect);
    s.background = camera.background;
    const Mat4 placement = glm::translate(Mat4{1.0f}, s.cameraPosition) * glm::mat4_cast(cameraObject.rotation());
    // The mirror is applied after the inverse, in eye space: a point 5 units ahead of the camera
    // ends at z = -5, where glm::perspective expects it.
    s.view = glm::scale(Mat4{1.0f}, Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
    const float aspect = camera.aspect > 0.0f ? camera.aspect
                         : s.viewport.height > 0 ? float(s.viewport.width) / float(s.viewport.height)
                                                 : 1.0f;
    // These limits keep the projection finite: near stays positive, far stays beyond near, and the
    // angle stays clear of 0 and 180 degrees.
    const float nearPlane = std::max(camera.nearPlane, 1e-4f);
    const float farPlane = std::max(camera.farPlane, nearPlane * 1.001f);
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    s.projection = glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
    s.viewProjection = s.projection * s.view;
    return s;
}

// glm indexes by column first, so each row is gathered across the columns. A point is inside when
// -w <= x <= w, and likewise for y and z, so row3 + row0 and row3 - row0 are the left and right
// planes, positive inside.
Frustum::Frustum(const Mat4& m) {
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_[0] = row3 + row0;
    planes_[1] = row3 - row0;
    planes_[2] = row3 + row1;
    planes_[3] = row3 - row1;
    planes_[4] = row3 + row2;
    planes_[5] = row3 - row2;
    // Unit normals make the plane value a distance that can be compared with a radius.
    for (Vec4& p : planes_) p /= std::max(glm::length(Vec3(p)), 1e-20f);
}

// Rejects a sphere lying wholly behind one plane. Near a corner it may accept one that is just
// outside, which costs a draw but loses nothing visible.
bool Frustum::intersectsSphere(Vec3 center, float radius) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
    return true;
}

}  // namespace cw
