#pragma once
// Offscreen drawing for the render tests: a real Mesa context through SDL's offscreen driver, an
// engine with a scene built in code, and helpers to read the frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/render_components.h"
#include "engine/render/renderer.h"
#include "platform/sdl_window.h"

namespace cw::test {

constexpr int frameWidth = 320;
constexpr int frameHeight = 160;
constexpr Vec4 testBackground{0.1f, 0.2f, 0.3f, 1.0f};

// A box of `size` around the origin; each face winds clockwise seen from outside
// (cross(b - a, c - a) points outward), the art's convention.
MeshData boxMesh(Vec3 size = Vec3(1.0f));
// One face of a unit quad in the x-y plane facing -z (toward a camera looking along +z).
MeshData quadFacingMinusZ();
// A solid colour picture.
ImageData solidImage(int width, int height, Vec4 color);

struct Rgba {
    int r, g, b, a;
};
// Pixel (x, y) of a frame, y counted from the top row as ImageData stores it.
Rgba pixel(const ImageData& frame, int x, int y);
// Pixel with y counted from the bottom (screen pixels, as widgets are placed).
Rgba screenPixel(const ImageData& frame, int x, int y);
bool isBackground(Rgba p, Vec4 background = testBackground);
// Number of pixels that differ from the background inside [x0, x1) x [y0, y1), y from the bottom.
int changedPixels(const ImageData& frame, int x0, int y0, int x1, int y1, Vec4 background = testBackground);

class RenderTest : public ::testing::Test {
protected:
    explicit RenderTest(GlApi api = GlApi::desktop33);
    void SetUp() override;

    // A camera named "mainCamera" at `position` looking along `forward`.
    GameObject& addCamera(Vec3 position, Vec3 forward = worldForward, float aspect = 0.0f);
    // An object drawing `meshPath` at `position`.
    GameObject& addMesh(const std::string& meshPath, Vec3 position, Vec4 color = Vec4(1.0f));
    ImageData drawFrame(int width = frameWidth, int height = frameHeight);
    // Writes the frame to the build folder for a look with an image viewer.
    void keep(const ImageData& frame, const std::string& name) const;

    GlApi api_;
    std::unique_ptr<SdlWindow> window_;
    Engine engine_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace cw::test
