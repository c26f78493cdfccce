// The 3D pass: meshes where they are, culling and winding, hidden objects, cameras, batching,
// materials, transparency and letterboxing.
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace cw::test {
namespace {

using SceneDraw = RenderTest;

TEST_F(SceneDraw, MeshCoversTheMiddleAndLeavesTheCornersClear) {
    addCamera({0, 0, -5});
    addMesh("mesh/cube", {0, 0, 0}, {1, 0.2f, 0.2f, 1});
    ImageData frame = drawFrame();
    keep(frame, "cube");
    EXPECT_FALSE(isBackground(screenPixel(frame, frameWidth / 2, frameHeight / 2)));
    EXPECT_TRUE(isBackground(screenPixel(frame, 2, 2)));
    EXPECT_TRUE(isBackground(screenPixel(frame, frameWidth - 3, frameHeight - 3)));
    // Shading changes the exact values, so only the order of the channels is checked.
    Rgba middle = screenPixel(frame, frameWidth / 2, frameHeight / 2);
    EXPECT_GT(middle.r, middle.g) << "the object's colour tints the mesh";
}

TEST_F(SceneDraw, FrontFacesAreTheClockwiseOnesAndBackFacesAreCulled) {
    addCamera({0, 0, -3});
    GameObject& facing = addMesh("test/quad", {-0.8f, 0, 0});
    GameObject& away = addMesh("test/quad", {0.8f, 0, 0});
    // Half a turn about y leaves the quad in its place but shows the camera its back, whose
    // winding is counter-clockwise on screen.
    away.setRotation(eulerToQuat({0, 180, 0}));
    (void)facing;
    ImageData frame = drawFrame();
    keep(frame, "winding");
    // In the game's frame x is to the right on screen: the facing quad is on the left half.
    EXPECT_GT(changedPixels(frame, 0, 0, frameWidth / 2, frameHeight), 500);
    // Exactly zero, because the facing quad spans x from -1.3 to -0.3 and does not reach the right
    // half; a pixel here could only come from the quad turned away.
    EXPECT_EQ(changedPixels(frame, frameWidth / 2, 0, frameWidth, frameHeight), 0);
}

TEST_F(SceneDraw, HiddenThingsLeaveNoPixels) {
    struct Case {
        const char* name;
        void (*hide)(GameObject& object, GameObject& parent);
    };
    // The lambdas capture nothing and so convert to plain function pointers. Each hides the cube
    // in one way, on the object itself or through its parent.
    const Case cases[] = {
        {"object inactive", [](GameObject& o, GameObject&) { o.setActive(false); }},
        {"parent inactive", [](GameObject&, GameObject& p) { p.setActive(false); }},
        {"renderer disabled", [](GameObject& o, GameObject&) { o.get<MeshView>()->setEnabled(false); }},
        {"mesh missing", [](GameObject& o, GameObject&) { o.get<MeshView>()->mesh = "mesh/none"; }},
        {"behind the camera", [](GameObject& o, GameObject&) { o.setPosition({0, 0, -20}); }},
    };
    addCamera({0, 0, -5});
    GameObject& parent = engine_.scene().createObject("parent");
    GameObject& cube = addMesh("mesh/cube", {0, 0, 0});
    cube.setParent(&parent);
    // The cube must be visible to begin with, or an empty frame would satisfy each case below.
    ASSERT_GT(changedPixels(drawFrame(), 0, 0, frameWidth, frameHeight), 0);
    for (const Case& c : cases) {
        c.hide(cube, parent);
        EXPECT_EQ(changedPixels(drawFrame(), 0, 0, frameWidth, frameHeight), 0) << c.name;
        // Undoes what any of the cases may have done, so the next one starts from a visible cube.
        // A new way of hiding needs its reverse here.
        parent.setActive(true);
        cube.setActive(true);
        cube.get<MeshView>()->setEnabled(true);
        cube.get<MeshView>()->mesh = "mesh/cube";
        cube.setPosition({0, 0, 0});
    }
    // A fresh draw with the cube back in view, since the stats still describe the last hidden
    // case.
    drawFrame();
    EXPECT_EQ(renderer_->stats().instancesCulled, 0);
    // The camera stands at z = -5 and looks along +z, so this is 15 units behind it. Such an
    // instance is counted as culled, not merely drawn off screen.
    cube.setPosition({0, 0, -20});
    drawFrame();
    EXPECT_EQ(renderer_->stats().instancesCulled, 1);
}

TEST_F(SceneDraw, TwoCameraPlacementsGiveDifferentFrames) {
    GameObject& camera = addCamera({0, 0, -5});
    addMesh("mesh/cube", {0, 0, 0});
    addMesh("mesh/cube", {2, 1, 2}, {0, 1, 0, 1});
    ImageData first = drawFrame();
    camera.setPosition({3, 2, -4});
    // lookRotation takes a direction, not a target: the target minus the camera's position, here
    // (-3, -2, 4).
    camera.setRotation(lookRotation(Vec3(0, 0, 0) - Vec3(3, 2, -4)));
    ImageData second = drawFrame();
    EXPECT_NE(first.rgba, second.rgba);
}

TEST_F(SceneDraw, CameraWithoutItsNameIsUsedWhenNoMainCameraExists) {
    GameObject& camera = addCamera({0, 0, -5});
    // addCamera names the object mainCamera, so renaming it leaves the scene with no object of
    // that name. The search then falls back on an object that has a camera, and returns the object
    // itself.
    camera.setName("someCamera");
    addMesh("mesh/cube", {0, 0, 0});
    EXPECT_EQ(Renderer::findMainCamera(engine_.scene()), &camera);
    EXPECT_FALSE(isBackground(screenPixel(drawFrame(), frameWidth / 2, frameHeight / 2)));
}

TEST_F(SceneDraw, CopiesOfOneMeshAreOneDrawCallAndAllAppearInTheirOwnColours) {
    addCamera({0, 0, -12});
    const int columns = 6, rows = 3;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            Vec4 color = (i + j) % 2 ? Vec4(1, 0.1f, 0.1f, 1) : Vec4(0.1f, 1, 0.1f, 1);
            // The grid is centred on the origin: x runs from -7.5 to 7.5 in steps of 3 and y from
            // -2.5 to 2.5 in steps of 2.5, leaving gaps between the unit cubes.
            addMesh("mesh/cube", {(i - 2.5f) * 3.0f, (j - 1.0f) * 2.5f, 0}, color);
        }
    ImageData frame = drawFrame();
    keep(frame, "instances");
    // Different colours must not split the batch: 18 copies go out in one call. Their triangles
    // still count for each copy, 18 * 12 = 216.
    EXPECT_EQ(renderer_->stats().meshDrawCalls, 1);
    EXPECT_EQ(renderer_->stats().instancesDrawn, columns * rows);
    EXPECT_EQ(renderer_->stats().trianglesDrawn, long(columns * rows) * long(boxMesh().indices.size() / 3));
    // Every copy lands where the projection puts it, in its own colour.
    const Mat4 viewProjection = makeViewSetup(*engine_.scene().findByName("mainCamera"),
                                              *engine_.scene().findByName("mainCamera")->get<Camera>(),
                                              Screen{frameWidth, frameHeight, 0})
                                    .viewProjection;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            // z = -0.5 is the middle of the face turned to the camera, the point that is really
            // seen; the cube's centre would project to a slightly different pixel away from the
            // middle of the screen.
            Vec4 clip = viewProjection * Vec4((i - 2.5f) * 3.0f, (j - 1.0f) * 2.5f, -0.5f, 1);
            // Dividing by w gives -1..1, which is mapped to 0..1 and then to pixels: 0 becomes
            // 160. Clip y points up, so it fits screenPixel, which counts from the bottom.
            int x = int((clip.x / clip.w * 0.5f + 0.5f) * frameWidth);
            int y = int((clip.y / clip.w * 0.5f + 0.5f) * frameHeight);
            Rgba p = screenPixel(frame, x, y);
            if ((i + j) % 2)
                EXPECT_GT(p.r, p.g) << i << "," << j;
            else
                EXPECT_GT(p.g, p.r) << i << "," << j;
        }
}

TEST_F(SceneDraw, TexturesArePerObject) {
    engine_.resources().addImage("bubble_on", solidImage(4, 4, {1, 1, 0, 1}));
    engine_.resources().addImage("bubble_off", solidImage(4, 4, {0, 0, 1, 1}));
    addCamera({0, 0, -5});
    GameObject& left = addMesh("mesh/cube", {-1.2f, 0, 0});
    GameObject& right = addMesh("mesh/cube", {1.2f, 0, 0});
    left.get<MeshView>()->texture = "bubble_on";
    right.get<MeshView>()->texture = "bubble_off";
    ImageData frame = drawFrame();
    // 45 pixels to either side of the middle lie on the left and right cube.
    Rgba l = screenPixel(frame, frameWidth / 2 - 45, frameHeight / 2);
    Rgba r = screenPixel(frame, frameWidth / 2 + 45, frameHeight / 2);
    EXPECT_GT(l.r, l.b);
    EXPECT_GT(r.b, r.r);
    // Both cubes now name the same texture. The second frame shows that the name is read again on
    // each draw and not kept from the first one.
    right.get<MeshView>()->texture = "bubble_on";
    frame = drawFrame();
    r = screenPixel(frame, frameWidth / 2 + 45, frameHeight / 2);
    EXPECT_GT(r.r, r.b) << "switching one object's texture changes that object";
}

TEST_F(SceneDraw, ATextureSeenSmallShowsItsMeanColour) {
    // A fine black and white check, unlit, far smaller on screen than it is in texels: the smaller
    // levels average it to grey (a missing level would draw black, none at all would flicker).
    ImageData check{64, 64, {}};
    // White where x + y is even, black elsewhere, with alpha always 255. Half the texels are
    // white, so the mean is 127.5.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            for (int c = 0; c < 4; ++c) check.rgba.push_back(c == 3 || (x + y) % 2 == 0 ? 255 : 0);
    engine_.resources().addImage("test/check", check);
    addCamera({0, 0, -5});
    GameObject& card = addMesh("test/quad", {0, 0, 0});
    card.setLocalScale(Vec3(0.2f));
    card.get<MeshView>()->texture = "test/check";
    // Full emission takes the lighting out, so the grey on screen is the texture's own mean.
    card.get<MeshView>()->emission = 1.0f;
    const ImageData frame = drawFrame();
    int covered = 0;
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < frameWidth; ++x) {
            const Rgba p = screenPixel(frame, x, y);
            if (isBackground(p)) continue;
            ++covered;
            // Allows 104 to 152, which a pixel showing a single black or white texel would miss by
            // far.
            EXPECT_NEAR(p.g, 128, 24) << x << ", " << y;
        }
    // Without this the test would pass when the card is not drawn at all, as the loop would have
    // checked nothing.
    EXPECT_GT(covered, 20);
}

TEST_F(SceneDraw, GlassIsSeenButSeenThrough) {
    engine_.resources().addMesh("mesh/tank_glass", quadFacingMinusZ());
    addCamera({0, 0, -5});
    addMesh("mesh/cube", {0, 0, 2}, {1, 0.1f, 0.1f, 1});
    // The same scene before the pane is added, to compare the middle pixel with.
    const ImageData without = drawFrame();
    GameObject& glass = addMesh("mesh/tank_glass", {0, 0, 0}, {0.7f, 0.9f, 1.0f, 0.15f});
    // The unit quad grows to 20 by 20 and so reaches the corners of the frame, where no cube hides
    // behind it.
    glass.setLocalScale({20, 20, 1});
    glass.get<MeshView>()->transparent = true;
    const ImageData with = drawFrame();
    keep(with, "glass");
    Rgba before = screenPixel(without, frameWidth / 2, frameHeight / 2);
    Rgba after = screenPixel(with, frameWidth / 2, frameHeight / 2);
    EXPECT_GT(after.r, after.g) << "the red cube shows through";
    EXPECT_NE(before.g, after.g) << "the glass tints what is behind it";
    EXPECT_FALSE(isBackground(screenPixel(with, 3, 3))) << "the pane itself is visible";
}

TEST_F(SceneDraw, TransparentThingsAreDrawnFarToNear) {
    addCamera({0, 0, -5});
    // Both quads have alpha 0.6. Blended in the right order, blue keeps about 0.6 and red is left
    // with 0.6 * 0.4 = 0.24, before the background's small share; in the wrong order the two would
    // swap.
    GameObject& nearBlue = addMesh("test/quad", {0, 0, 0}, {0, 0, 1, 0.6f});
    GameObject& farRed = addMesh("test/quad", {0, 0, 1}, {1, 0, 0, 0.6f});
    nearBlue.get<MeshView>()->transparent = true;
    farRed.get<MeshView>()->transparent = true;
    // Unlit, so lighting cannot shift the balance between the two colours.
    nearBlue.get<MeshView>()->emission = 1.0f;
    farRed.get<MeshView>()->emission = 1.0f;
    Rgba p = screenPixel(drawFrame(), frameWidth / 2, frameHeight / 2);
    // Blue blended last over red: blue dominates. Added first in scene order, so the sort did it.
    EXPECT_GT(p.b, p.r);
}

TEST_F(SceneDraw, FixedAspectLetterboxesTheView) {
    struct Case {
        int width, height;
        float aspect;
        Viewport expected;
    };
    // The largest view of the given aspect, centred: 1920 wide at 2:1 is 960 high, leaving (1080 -
    // 960) / 2 = 60 below and above. 2400 x 1000 is too wide, so the bars of 200 stand at the
    // sides. Aspect 0 takes the whole window.
    const Case cases[] = {
        {1280, 640, 2.0f, {0, 0, 1280, 640}},   {1920, 1080, 2.0f, {0, 60, 1920, 960}},
        {1024, 768, 2.0f, {0, 128, 1024, 512}}, {2400, 1000, 2.0f, {200, 0, 2000, 1000}},
        {800, 600, 0.0f, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) {
        Viewport v = letterbox(c.width, c.height, c.aspect);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.width, c.expected.width);
        EXPECT_EQ(v.height, c.expected.height);
    }
    // On the 2:1 frame an aspect of 4 leaves bars above and below, in the background colour.
    addCamera({0, 0, -1}, worldForward, 4.0f);
    GameObject& wall = addMesh("mesh/cube", {0, 0, 5});
    // Large enough to fill the view, so that inside the bars each pixel differs from the
    // background.
    wall.setLocalScale({100, 100, 1});
    ImageData frame = drawFrame();
    // 320 pixels at 4:1 are 80 rows, from 40 up to 120. The rows next to both edges are left out
    // of the checks, which leaves 119 - 41 = 78 rows that must be covered completely.
    EXPECT_EQ(changedPixels(frame, 0, 0, frameWidth, 39), 0);
    EXPECT_EQ(changedPixels(frame, 0, 121, frameWidth, frameHeight), 0);
    EXPECT_EQ(changedPixels(frame, 0, 41, frameWidth, 119), frameWidth * 78);
}

TEST_F(SceneDraw, CausticsPlayOnTheFloorOnGameTimeOnly) {
    GameObject& camera = addCamera({0, 12, -30});
    camera.setRotation(lookRotation(Vec3(0, 0, 0) - Vec3(0, 12, -30)));
    GameObject& floor = addMesh("mesh/cube", {0, -0.5f, 0}, {0.8f, 0.75f, 0.6f, 1});
    floor.setLocalScale({98, 1, 40});
    GameObject& back = addMesh("mesh/cube", {0, 15, 20}, {0.3f, 0.5f, 0.6f, 1});
    back.setLocalScale({98, 30, 1});
    // A row of eight cubes from x = -21 to 21, with heights of 8, 12 and 16 and depths of 0 and 6
    // taking turns.
    for (int i = 0; i < 8; ++i) addMesh("mesh/cube", {i * 6.0f - 21.0f, 8.0f + (i % 3) * 4.0f, i % 2 * 6.0f}, {1, 0.5f, 0.1f, 1});
    const ImageData first = drawFrame();
    keep(first, "tank");
    // Drawing does not move game time, so a second frame must be equal to the last byte; light
    // that followed the real clock would break this.
    EXPECT_EQ(drawFrame().rgba, first.rgba) << "the same game time draws the same picture";
    // Game time moves only through engine_.frame, and the time scale is set first so that the half
    // second counts.
    engine_.clock().setTimeScale(1.0f);
    engine_.frame(0.5);
    const ImageData later = drawFrame();
    keep(later, "tank_later");
    // The floor fills the lower part of the frame; its light moves.
    int moved = 0;
    // Only red is compared, pixel by pixel, since a moving pattern may keep the same overall
    // brightness.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < frameWidth; ++x)
            if (screenPixel(first, x, y).r != screenPixel(later, x, y).r) ++moved;
    EXPECT_GT(moved, 100);
}

}  // namespace
}  // namespace cw::test
