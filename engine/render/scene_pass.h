#pragma once
// Draws the 3D world seen by one camera: meshes with their per-object materials, lights, the
// underwater look and particles.
// - Opaque meshes are grouped by (mesh, texture) and each group is one instanced draw (per instance a
//   model matrix, a colour and the emission), front to back order does not matter. The instances of a
//   frame are uploaded in one buffer; faceted meshes (faceted_mesh.h) are drawn first, with their own
//   variant of the mesh shader, so a frame switches programs once.
// - A mesh with coarser stand-ins (mesh_detail.h) is drawn as one of them while small on screen; the
//   full mesh's bounding sphere decides, and culls. Smaller still, if it is opaque and untextured and
//   comes in crowds, it is drawn as a picture of itself (mesh_pictures.h): all pictures of a frame are
//   one instanced draw, after the meshes, with a program of their own.
// - Transparent meshes and particle emitters are sorted back to front by distance from the camera;
//   neighbours in that order that share mesh and texture are still drawn as one instanced call.
// - Programs: textured and smooth meshes; faceted ones; transparent faceted ones, whose caustics are
//   worked out at the corners; opaque faceted ones with small triangles, lit once per triangle
//   (shaders.h); the opaque faceted ones and the pictures' also in a variant that draws batches of
//   copies (see the constructor).
// - Objects whose bounding sphere lies outside the view are culled, and (unless turned off) opaque
//   meshes and pictures that nearer opaque meshes hide are left out: the meshes with a body
//   (inner_hull.h) that are large on screen mark the convex shapes inside their bodies in an occlusion
//   buffer (occlusion_buffer.h), and what lies wholly behind the marks is not drawn. The picture stays
//   the same; a software rasteriser, which shades hidden fragments too, is spared them.
// - Lights: the first enabled directional Light of the scene shines along its object's forward axis;
//   non-directional Lights add up to the ambient light. Without lights the WaterLook defaults apply
//   (light from above, blue ambient).
#include <cstdint>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/math.h"
#include "engine/render/asset_lookup.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/occlusion_buffer.h"
#include "engine/render/shader.h"
#include "engine/render/stream_buffer.h"
#include "engine/render/view_setup.h"

namespace cw {

class Scene;
class Resources;
class GameObject;
class MeshView;
class Emitter;
class MeshPictures;

// Settings of the underwater look, in world units.
struct WaterLook {
    float fogDensity = 0.0075f;     // per unit of distance; the fog colour is the camera's background
    float waterLevel = 32.0f;      // world y of the surface: light fades below it, caustics play under it
    float causticStrength = 0.45f;
    Vec3 defaultLightDirection = glm::normalize(Vec3(0.25f, -1.0f, 0.35f));  // the way the light travels
    Vec3 defaultLightColor{0.95f, 0.98f, 1.0f};
    Vec3 defaultAmbient{0.30f, 0.40f, 0.50f};
};

struct RenderStats {
    int meshDrawCalls = 0;
    int particleDrawCalls = 0;
    int widgetDrawCalls = 0;
    int instancesDrawn = 0;
    int instancesCulled = 0;
    int instancesHidden = 0;  // left out behind nearer meshes
    int picturesHidden = 0;   // of instancesHidden, those that would have been pictures
    int particlesDrawn = 0;
    int picturesDrawn = 0;  // instances drawn as pictures, of instancesDrawn
    long trianglesDrawn = 0;  // by mesh draws, a picture's square counting two
    int buffersGrown = 0;     // per-frame buffers (instances, particles, widgets) whose storage grew
};

class ScenePass {
public:
    // Needs the renderer's GL context current; throws RenderError when a shader fails.
    // With `drawCopies`, opaque crowds of a faceted mesh, and the pictures, are drawn as batches of
    // copies of the mesh (gpu_cache.h), each batch one draw reading its instances from a texture,
    // instead of as instances. Software drivers that draw each instance as a draw of its own
    // (SwiftShader, behind a browser's WebGL on machines without a GPU) then pay per batch instead of
    // per fish; the picture is the same either way. With `leaveOutHidden`, what nearer meshes hide is
    // not drawn; the picture is the same either way.
    ScenePass(Resources& resources, MeshCache& meshes, TextureCache& textures, bool drawCopies = false,
              bool leaveOutHidden = true);
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Draws into the current framebuffer inside view.viewport; `seconds` animates the caustics.
    void draw(Scene& scene, const ViewSetup& view, const WaterLook& look, float seconds, RenderStats& stats);

    // A heavy frame is handed to the driver in parts of about this many triangles (a flush after
    // each). A software rasteriser draws only what it was handed: its threads then draw the first
    // parts while the rest is still being handed over, and each part's binned triangles are freed
    // sooner. Lighter frames go whole.
    static constexpr long flushEveryTriangles = 40'000;

private:
    struct Instance {
        Mat4 model;
        Vec4 color;
        Vec4 material;  // x emission
    };
    struct Item {
        const GpuMesh* mesh;
        GLuint texture;
        std::uint32_t instance;  // index into instances_
        float distance;          // transparent items: from the camera
        const Emitter* emitter;  // set for a particle emitter item
    };
    struct Lights {
        bool haveDirectional = false;
        Vec3 direction{0.0f, -1.0f, 0.0f};
        Vec3 color{1.0f};
        bool haveAmbient = false;
        Vec3 ambient{0.0f};
    };

    void collect(GameObject& object, const Mat4& parentWorld, const ViewSetup& view, RenderStats& stats);
    void collectMesh(const MeshView& meshView, const Mat4& world, const ViewSetup& view, RenderStats& stats);
    void setUniforms(const ViewSetup& view, const WaterLook& look, float seconds);
    void setTransparent(bool transparent);
    void use(const ShaderProgram& program);
    // The program that draws the mesh, opaque or transparent, as instances or (`copies`) as batches.
    const ShaderProgram& programFor(const GpuMesh& mesh, bool transparent, bool copies) const;
    // Draws `count` instances from `offset` on of `mesh` as batches of its copies.
    void drawCopies(const GpuMesh& mesh, std::size_t count, std::size_t offset);
    // The frame's instances into the instance texture, for the batches of copies.
    void uploadInstanceTexture();
    void drawMeshRun(const std::vector<Item>& items, std::size_t first, std::size_t count, std::size_t offset,
                     bool transparent, RenderStats& stats);
    void drawParticles(const Emitter& emitter, RenderStats& stats);
    // Makes the pictures the frame's small copies ask for and draws those that have them as pictures.
    void usePictures();
    // Takes out of opaque_ what the large meshes with bodies among it hide.
    void leaveOutHidden(const ViewSetup& view, RenderStats& stats);

    AssetLookup lookup_;
    MeshCache& meshes_;
    TextureCache& textures_;
    ShaderProgram smoothShader_;   // meshes with their own normals, and textured ones
    ShaderProgram facetedShader_;  // opaque faceted meshes
    ShaderProgram transparentFacetsShader_;
    ShaderProgram smallFacetsShader_;  // opaque faceted meshes of small triangles
    ShaderProgram particleShader_;
    bool drawCopies_;
    bool leaveOutHidden_;
    OcclusionBuffer occlusion_;
    std::unique_ptr<ShaderProgram> facetedCopies_, smallFacetsCopies_;  // with drawCopies_
    GLuint instanceTexture_ = 0;
    int instanceTextureRows_ = 0;
    const ShaderProgram* current_ = nullptr;  // the program in use during draw()
    StreamBuffer instanceBuffer_;
    GLuint particleVao_ = 0;
    GLuint cornerBuffer_ = 0;
    StreamBuffer particleBuffer_;
    GLuint repeatSampler_ = 0;
    std::unique_ptr<MeshPictures> pictures_;  // gone if the driver could not make them: meshes are drawn instead

    // Per-frame work lists, kept to reuse their memory.
    std::vector<Instance> instances_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<Instance> staged_;
    struct PictureCandidate {
        std::size_t item;  // in opaque_
        int mesh;          // its number in pictures_
    };
    std::vector<PictureCandidate> pictureCandidates_;
    std::vector<Vec4> particleData_;
    Lights lights_;
    const Frustum* frustum_ = nullptr;
    float pixelsPerUnit_ = 0.0f;  // on-screen size of one unit at distance 1 in front of the camera
    long trianglesSinceFlush_ = 0;
};

}  // namespace cw
