#pragma once
// Pictures of meshes from a grid of sides, so that crowds of small copies of a mesh are drawn as one
// rectangle each instead of hundreds of triangles (picture_shaders.h).
//
// - The views: `azimuths` directions around the mesh's up axis (+y), `viewStep` apart from in front
//   (+z) round the right side (+x) to behind, each at `elevations` heights, `viewStep` apart from below
//   to above. The left side is the right side mirrored, as the meshes of creatures are. Each view's
//   camera looks at the mesh's bounding sphere with the mesh's up as up, orthographic, framing the
//   sphere widened by `margin`.
// - One mesh's pictures are one layer of two texture arrays, the colours and the normals (the mesh's
//   axes), each view a cell of `cellPixels` squared, with smaller levels for smaller squares on screen.
//   The pictures show the mesh's own colours and light nothing: the picture shader lights them.
// - A mesh gets pictures once `copiesForPictures` of its copies are small on screen in one frame:
//   pictures pay for their memory in crowds, and one or two copies are drawn as meshes. They are made
//   in that frame, before it is drawn, at most `meshesPerFrame` meshes a frame so that no frame takes
//   long; a mesh is drawn as a mesh until its pictures are made. A mesh replaced in the resources (its
//   GPU copy made anew, see gpu_cache.h) gets new pictures the same way.
// - Nothing is made on the GPU before the first pictures. There is room for the meshes with pictures
//   so far; one more and the pictures grow (and are all made again), up to `slots` meshes. A mesh beyond
//   that never gets pictures.
// - Needs the renderer's GL context current for every call and for its destruction; throws RenderError
//   when a shader does not compile or the driver cannot draw into the pictures.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/assets.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/shader.h"

namespace cw {

class MeshPictures {
public:
    static constexpr int azimuths = 7;
    static constexpr int elevations = 5;
    static constexpr float viewStep = 0.52359878f;  // 30 degrees
    static constexpr int cellPixels = 48;
    static constexpr int levels = 4;  // cells of 48, 24, 12 and 6 pixels
    static constexpr float margin = 1.04f;
    // Screen pixels a picture is drawn beyond its mesh's bounding box (see picture_shaders.h).
    static constexpr float bleedPixels = 1.5f;
    static constexpr int slots = 64;
    static constexpr int copiesForPictures = 4;
    static constexpr int meshesPerFrame = 12;

    // With `copies`, pictures can also be drawn as batches of squares (squares(), copiesProgram()).
    explicit MeshPictures(bool copies = false) : copies_(copies) {}
    ~MeshPictures();
    MeshPictures(const MeshPictures&) = delete;
    MeshPictures& operator=(const MeshPictures&) = delete;

    // Counts a copy of `mesh` small on screen in this frame; returns the mesh's number for slot().
    int count(const MeshData& mesh, const GpuMesh& gpu);
    // Once the frame's copies are counted: asks for the pictures of the meshes with enough small
    // copies and makes up to meshesPerFrame of those asked for. Keeps the framebuffer binding and the
    // viewport; leaves depth testing on, culling of back faces on and blending off.
    void makePending();
    // The slot of the pictures of the mesh numbered `mesh` by count(), or -1 while they are not made.
    int slot(int mesh) const { return entries_[std::size_t(mesh)].made ? entries_[std::size_t(mesh)].slot : -1; }
    // Whether any pictures are made; the accessors below serve only then.
    bool any() const { return program_ != nullptr; }

    // What a draw of pictures uses: the square (attribute 0, its corners from -1 to 1), the program
    // (picture_shaders.h), the two texture arrays and a sampler for them, and each slot's bounding
    // sphere (centre in the mesh's axes, radius) and box (half size) for its uniforms uSpheres and uBoxes.
    const GpuMesh& square() const { return square_; }
    const ShaderProgram& program() const { return *program_; }
    // The same as a batch of copies of the square, and its program (the COPIES variant, shaders.h);
    // only when made with `copies`.
    const GpuMesh& squares() const { return squares_; }
    const ShaderProgram& copiesProgram() const { return *copiesProgram_; }
    GLuint colours() const { return colours_; }
    GLuint normals() const { return normals_; }
    GLuint sampler() const { return sampler_; }
    const std::vector<Vec4>& spheres() const { return spheres_; }
    const std::vector<Vec3>& boxes() const { return boxes_; }
    // Per slot: the half size of a box about the sphere's centre, in the mesh's axes turned but scaled
    // by its largest axis scale only, as the squares are (picture_shaders.h), that holds every square
    // the mesh's pictures are drawn on from any side, but for their bleed; at scale 1.
    const std::vector<Vec3>& reaches() const { return reaches_; }

    // The #define lines the picture shaders need.
    static std::string gridDefines();

private:
    struct Entry {
        const GpuMesh* gpu;
        const void* source;  // gpu->source when it was last counted
        int copies = 0;      // small copies in this frame
        int slot = -1;       // given when asked for
        bool made = false;
    };
    void ask(int entry);
    void startDrawing();
    void grow(int capacity);
    void make(Entry& entry);
    // Reads back the slot's pictures just drawn (level 0, the framebuffer's two attachments) and
    // writes their smaller levels (smaller_levels.h).
    void makeSmallerLevels(int slot);
    const ShaderProgram& bakeProgram(bool faceted);

    std::vector<Entry> entries_;                          // every mesh counted
    std::unordered_map<const MeshData*, int> numbers_;    // their places in entries_
    std::vector<int> pending_;                            // asked for, in the order asked
    int slotsGiven_ = 0;
    int capacity_ = 0;
    bool copies_;
    std::unique_ptr<ShaderProgram> program_, copiesProgram_, bakeFaceted_, bakeSmooth_;
    GpuMesh square_, squares_;
    GLuint colours_ = 0, normals_ = 0, sampler_ = 0;
    GLuint framebuffer_ = 0, depth_ = 0;
    std::vector<Vec4> spheres_;
    std::vector<Vec3> boxes_;
    std::vector<Vec3> reaches_;
};

}  // namespace cw
