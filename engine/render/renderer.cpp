/*
 * Draws a frame in a fixed order: the whole screen is cleared, the camera's view is drawn by
 * ScenePass, then UiPass puts the widgets on top. Both passes share one texture cache and add to
 * one set of counts that draw() resets. draw() also remembers the screen size, on which the notice
 * and the frame readback depend, so both come after it.
 */
#include "engine/render/renderer.h"

#include "engine/core/render_components.h"
#include "engine/core/scene.h"
#include "engine/core/text_catalogue.h"
#include "engine/render/font_atlas.h"
#include "engine/render/screenshot.h"
#include "engine/render/ui_pass.h"
#include "engine/render/view_setup.h"

namespace cw {

namespace {

const Camera* enabledCamera(const GameObject& object) {
    const auto* camera = object.get<Camera>();
    return camera && camera->enabled() ? camera : nullptr;
}

// Parents are tried before their children, and an inactive or destroyed object shuts out its whole
// subtree.
GameObject* firstCamera(GameObject& object) {
    if (!object.active() || object.destroyed()) return nullptr;
    if (enabledCamera(object)) return &object;
    for (const auto& child : object.children())
        if (GameObject* found = firstCamera(*child)) return found;
    return nullptr;
}

}  // namespace

// Members are initialised in the order the header declares them, so es_, the caches and font_ must
// stay declared before the passes built from them.
Renderer::Renderer(Resources& resources, RenderOptions options)
    : resources_(resources),
      es_(contextIsEs()),
      font_(std::make_unique<FontAtlas>(resources.fontFile())),
      scenePass_(std::make_unique<ScenePass>(resources_, meshes_, textures_, options.drawCopies.value_or(es_),
                                               options.leaveOutHidden)),
      uiPass_(std::make_unique<UiPass>(resources_, textures_, *font_)) {}

// Defaulted here because the header only forward-declares FontAtlas and UiPass, and unique_ptr
// needs the full types to delete them.
Renderer::~Renderer() = default;

GameObject* Renderer::findMainCamera(Scene& scene) {
    if (GameObject* named = scene.findByName("mainCamera"); named && enabledCamera(*named)) return named;
    for (const auto& root : scene.roots())
        if (GameObject* found = firstCamera(*root)) return found;
    return nullptr;
}

void Renderer::draw(Scene& scene, const Screen& screen) {
    stats_ = RenderStats{};
    lastScreen_ = screen;
    // An empty screen draws nothing, but its size is already stored, so a following drawNotice()
    // does nothing either.
    if (screen.width <= 0 || screen.height <= 0) return;
    GameObject* cameraObject = findMainCamera(scene);
    const Camera* camera = cameraObject ? enabledCamera(*cameraObject) : nullptr;
    const Vec4 background = camera ? camera->background : Camera{}.background;

    // glClear obeys the scissor rectangle and the depth mask, so both are reset before it.
    glDisable(GL_SCISSOR_TEST);
    // GL_MULTISAMPLE, which only desktop OpenGL has (OpenGL ES headers lack the name).
    constexpr GLenum multisample = 0x809D;
    if (!es_) smoothEdges_ ? glEnable(multisample) : glDisable(multisample);
    glViewport(0, 0, screen.width, screen.height);
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        const ViewSetup view = makeViewSetup(*cameraObject, *camera, screen);
        scenePass_->draw(scene, view, look_, float(scene.engine().gameTime()), stats_);
    }
    // A new language may need letters the atlas lacks: it is baked again for them.
    if (const auto* catalogue = scene.engine().system<TextCatalogue>(); catalogue && catalogue->revision() != lettersRevision_) {
        font_->setLetters(catalogue->letters());
        lettersRevision_ = catalogue->revision();
    }
    uiPass_->draw(scene, screen, stats_);
}

void Renderer::drawNotice(std::string_view notice) {
    if (lastScreen_.width > 0 && lastScreen_.height > 0) uiPass_->drawNotice(notice, lastScreen_, stats_);
}

ImageData Renderer::readFrame() const { return readFramebuffer(lastScreen_.width, lastScreen_.height); }

}  // namespace cw
