// The occlusion buffer as a table of cases: what lies wholly behind a solid box's outline is hidden;
// what reaches past the outline by a little, lies level with the box, in front of it or across the
// near plane is not; a box turned on screen hides only inside its outline, not in its bounds.
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/occlusion_buffer.h"

namespace cw {
namespace {

constexpr int width = 320, height = 160;

// The camera at the origin looking along -z (the world is eye space); a box placed in it.
Mat4 at(Vec3 position, float turnDegrees = 0.0f) {
    return glm::rotate(glm::translate(Mat4(1.0f), position), glm::radians(turnDegrees), Vec3(0, 0, 1));
}

OcclusionBuffer withSolid(const Mat4& placement, Vec3 half) {
    OcclusionBuffer buffer;
    buffer.begin(Mat4(1.0f), glm::perspective(glm::radians(60.0f), float(width) / float(height), 0.3f, 400.0f), width, height);
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) corners.emplace_back(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    buffer.addSolid(placement, corners);
    return buffer;
}

TEST(OcclusionBuffer, HidesOnlyWhatLiesWhollyBehindTheSolidBoxesOutline) {
    // A solid 4 x 4 x 4 box 10 ahead (8 to 12 deep) covers the cells within 32 pixels of the middle.
    const OcclusionBuffer square = withSolid(at({0, 0, -10}), Vec3(2.0f));
    // Turned 45 degrees on screen: a diamond reaching 49 pixels up, down and to the sides, which does
    // not cover the corners of its bounds.
    const OcclusionBuffer diamond = withSolid(at({0, 0, -10}, 45.0f), Vec3(2.0f));
    const struct {
        const char* what;
        const OcclusionBuffer& buffer;
        Vec3 at;
        float half;
        bool hidden;
    } boxes[] = {
        {"small, behind the middle", square, {0, 0, -20}, 0.5f, true},
        {"as large, twice as far", square, {0, 0, -20}, 2.0f, true},
        {"reaching past the right side", square, {3, 0, -20}, 1.5f, false},
        {"reaching past the top", square, {0, 3.5f, -20}, 1.0f, false},
        {"level with the box's back", square, {0, 0, -12.5f}, 0.5f, false},
        {"just beyond the margin", square, {0, 0, -12.7f}, 0.5f, true},
        {"in front of it", square, {0, 0, -5}, 0.1f, false},
        {"across the near plane", square, {0, 0, 0}, 0.5f, false},
        {"behind the camera", square, {0, 0, 20}, 0.5f, false},
        {"off the screen", square, {100, 0, -20}, 0.5f, false},
        {"behind the diamond's middle", diamond, {0, 0, -20}, 0.8f, true},
        {"behind a corner of the diamond's bounds", diamond, {5.5f, 5.5f, -20}, 0.3f, false},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(b.buffer.hidesBox(at(b.at), Vec3(-b.half), Vec3(b.half)), b.hidden);
    }

    OcclusionBuffer empty;
    empty.begin(Mat4(1.0f), glm::perspective(glm::radians(60.0f), 2.0f, 0.3f, 400.0f), width, height);
    EXPECT_FALSE(empty.hidesBox(at({0, 0, -300}), Vec3(-0.1f), Vec3(0.1f)));
}

TEST(OcclusionBuffer, AMeshIsDrawnWholeOnlyClearOfTheNearAndFarPlanes) {
    const OcclusionBuffer buffer = withSolid(at({0, 0, -10}), Vec3(2.0f));
    EXPECT_TRUE(buffer.drawnWhole({0, 0, -10}, 2.0f));
    EXPECT_FALSE(buffer.drawnWhole({0, 0, -1}, 0.8f));
    EXPECT_FALSE(buffer.drawnWhole({0, 0, -399}, 2.0f));
    EXPECT_FALSE(buffer.drawnWhole({0, 0, 5}, 1.0f));
}

}  // namespace
}  // namespace cw
