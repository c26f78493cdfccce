/*
 * Builds small scenes in code, draws them offscreen and reads the pixels back, so that a test can
 * judge a frame by its colours. SetUp makes the window, the renderer and two stock meshes; a test
 * then adds a camera and objects, calls drawFrame and passes the image to the pixel helpers. Those
 * compare with the background colour that addCamera gives its camera, so whatever differs from it
 * counts as drawn.
 */
#include "render_fixture.h"

#include <cmath>
#include <filesystem>

#include "engine/core/math.h"
#include "engine/render/screenshot.h"
#include "tests/support/mesa_leak_check.h"
#include "platform/font_file.h"

namespace cw::test {

namespace {

// Appends four vertices of its own for the face, so neighbouring faces share none and each keeps
// its flat normal. Indices start at the current vertex count: a box's second face has base 4 and
// adds 4, 5, 6 and 4, 6, 7.
void addFace(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    // a, b, c, d clockwise seen from outside: triangles (a, b, c) and (a, c, d).
    auto base = std::uint32_t(mesh.vertices.size());
    const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Vec3 corners[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) mesh.vertices.push_back({corners[i], normal, Vec4(1.0f), uvs[i]});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

MeshData boxMesh(Vec3 size) {
    const Vec3 h = size * 0.5f;
    MeshData m;
    // Seen from outside each face: a lower-left, b upper-left, c upper-right, d lower-right, which is
    // clockwise; the cross product of the first two edges then points out of the box.
    addFace(m, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});  // front (-z)
    // Seen from behind, left and right change places, so the lower-left corner is at +x here.
    addFace(m, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});      // back (+z)
    addFace(m, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0});  // left
    addFace(m, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});      // right
    addFace(m, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});      // top
    addFace(m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});  // bottom
    return m;
}

MeshData quadFacingMinusZ() {
    MeshData m;
    addFace(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return m;
}

// Channels must lie in 0 to 1 to fit a byte; they are rounded, not cut off, so 0.5 becomes 128.
ImageData solidImage(int width, int height, Vec4 color) {
    ImageData image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        for (int c = 0; c < 4; ++c) image.rgba.push_back(std::uint8_t(std::lround(color[c] * 255.0f)));
    return image;
}

Rgba pixel(const ImageData& frame, int x, int y) {
    const std::uint8_t* p = &frame.rgba[(std::size_t(y) * std::size_t(frame.width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Flips the row: in a frame 160 high, y = 0 reads the last stored row, 159.
Rgba screenPixel(const ImageData& frame, int x, int y) { return pixel(frame, x, frame.height - 1 - y); }

// Allows one step of 255 either way for rounding: a wanted 0.1 is 25.5, rounded to 26, so 25 to 27
// pass. Alpha is not compared.
bool isBackground(Rgba p, Vec4 background) {
    const auto near = [](int value, float wanted) { return std::abs(value - int(std::lround(wanted * 255.0f))) <= 1; };
    return near(p.r, background.r) && near(p.g, background.g) && near(p.b, background.b);
}

// The rectangle is clipped to the frame, so it may reach past the edges; an empty one gives 0.
int changedPixels(const ImageData& frame, int x0, int y0, int x1, int y1, Vec4 background) {
    int changed = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, frame.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, frame.width); ++x)
            if (!isBackground(screenPixel(frame, x, y), background)) ++changed;
    return changed;
}

RenderTest::RenderTest(GlApi api) : api_(api) {}

void RenderTest::SetUp() {
    // Sharp edges: every pixel shows one surface, so a pixel's colour tells what is there.
    window_ = std::make_unique<SdlWindow>(offscreenWindowOptions(frameWidth, frameHeight, api_, 0));
    engine_.resources().setFontFile(findFontFile(textFont, {}));
    // The window comes first because the renderer needs its graphics context.
    renderer_ = std::make_unique<Renderer>(engine_.resources());
    engine_.resources().addMesh("mesh/cube", boxMesh());
    engine_.resources().addMesh("test/quad", quadFacingMinusZ());
}

GameObject& RenderTest::addCamera(Vec3 position, Vec3 forward, float aspect) {
    GameObject& object = engine_.scene().createObject("mainCamera");
    auto& camera = object.add<Camera>();
    camera.background = testBackground;
    camera.aspect = aspect;
    object.setPosition(position);
    object.setRotation(lookRotation(forward));
    return object;
}

GameObject& RenderTest::addMesh(const std::string& meshPath, Vec3 position, Vec4 color) {
    GameObject& object = engine_.scene().createObject(meshPath);
    auto& meshView = object.add<MeshView>();
    meshView.mesh = meshPath;
    meshView.color = color;
    object.setPosition(position);
    return object;
}

// Draws the scene as it stands without running an engine frame, so no game time passes between two
// calls.
ImageData RenderTest::drawFrame(int width, int height) {
    renderer_->draw(engine_.scene(), Screen{width, height, 0.0f});
    return renderer_->readFrame();
}

void RenderTest::keep(const ImageData& frame, const std::string& name) const {
    std::filesystem::create_directories("render_frames");
    writePng(frame, std::filesystem::path("render_frames") / (name + ".png"));
}

}  // namespace cw::test
