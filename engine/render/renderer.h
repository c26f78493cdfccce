#pragma once
// The renderer: draws a scene's main camera view and then its widgets into the current framebuffer.
//
// Contract:
// - Create it with the GL context current (OpenGL 3.3 core or OpenGL ES 3.0) and keep that context
//   current for every call and for its destruction. Throws RenderError when a shader does not compile
//   or the font (Resources::fontFile) cannot be read.
// - The main camera is the scene object named "mainCamera" carrying an enabled Camera, else the first
//   active object (depth first) that does. Without a camera the frame is cleared and widgets are drawn.
// - Meshes and textures are uploaded once per asset of `resources`, which must outlive the renderer.
// - draw() reads the scene only: it changes no game state and draws no number from the game's random
//   generator. Particles are moved by ParticleSimulator (particle_simulator.h), not by draw().
// - Caustics are animated on game time, so a paused game's picture stands still.
// - Texts are drawn in the language of the engine's TextCatalogue; when it changes, the font atlas is
//   baked again for the letters of the new language before the widgets are drawn.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/render/scene_pass.h"

namespace cw {

class Scene;
class Resources;
class GameObject;
class Camera;
class FontAtlas;
class UiPass;

struct RenderOptions {
    // Opaque crowds drawn as batches of copies (ScenePass::drawsCopies); unset: on an OpenGL ES
    // context (a browser's WebGL, a phone), where software drivers pay per instance.
    std::optional<bool> drawCopies;
    // What nearer meshes hide is not drawn (ScenePass); the picture is the same either way.
    bool leaveOutHidden = true;
};

class Renderer {
public:
    explicit Renderer(Resources& resources, RenderOptions options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the screen to the camera's background, draws the camera's view (letterboxed to its fixed
    // aspect, see view_setup.h), then the widgets over the whole screen. `screen` is the framebuffer's
    // size in pixels.
    void draw(Scene& scene, const Screen& screen);
    // Draws a one-line notice over the frame drawn last (UiPass::drawNotice).
    void drawNotice(std::string_view notice);

    // The frame drawn last, rows from the top (call before the window's swap).
    ImageData readFrame() const;

    WaterLook& waterLook() { return look_; }
    // Whether a multisampled framebuffer smooths the edges (OpenGL only: OpenGL ES always does); on
    // at the start.
    void setSmoothEdges(bool on) { smoothEdges_ = on; }
    // Counts of the last draw().
    const RenderStats& stats() const { return stats_; }
    // Whether the context is OpenGL ES (shaders then start with "#version 300 es").
    bool es() const { return es_; }

    // The camera draw() uses for `scene`, or nullptr.
    static GameObject* findMainCamera(Scene& scene);

private:
    Resources& resources_;
    bool es_;
    MeshCache meshes_;
    TextureCache textures_;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<ScenePass> scenePass_;
    std::unique_ptr<UiPass> uiPass_;
    WaterLook look_;
    RenderStats stats_;
    Screen lastScreen_;
    std::uint64_t lettersRevision_ = 0;  // the catalogue's revision the font atlas holds the letters of
    bool smoothEdges_ = true;
};

}  // namespace cw
