#pragma once
// GPU copies of meshes and pictures, made once per MeshData / ImageData and kept while the renderer
// lives. Entries are keyed by the address of the asset in Resources; an asset replaced under the same
// path is noticed (its data moved or changed size) and uploaded again. Needs the renderer's GL context
// to be current whenever it is called, including its destructor.
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/core/assets.h"

namespace cw {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    // Uploaded in the compact faceted form (faceted_mesh.h): normal and colour read flat; drawn with
    // the faceted variants of the mesh shader.
    bool faceted = false;
    // Faceted with no triangle edge longer than smallFacetEdge (the mesh's units), so small beside the
    // caustics' ripples at the sizes meshes are drawn: the caustics can be worked out at the corners,
    // and the rest of the light once per triangle.
    bool smallFacets = false;
    // The square that pictures of meshes are drawn on (mesh_pictures.h), not a mesh.
    bool pictures = false;
    // More than one: a batch of this many copies of a mesh, one after the other, each vertex with its
    // copy's number as attribute `copyAttribute`; indexCount is that of one copy. Drawn with the
    // COPIES variant of the shaders (shaders.h), a batch draws that many instances in one call.
    int copies = 1;
    GLuint copyBuffer = 0;
    // Bounding sphere in the mesh's own axes, for frustum culling, and the half size of the bounding
    // box about the same centre.
    Vec3 center{0.0f};
    float radius = 0.0f;
    Vec3 halfSize{0.0f};
    // The corners of a convex shape inside the mesh's body, for hiding what lies behind it
    // (inner_hull.h); none in a batch.
    std::vector<Vec3> innerHull;
    // What the upload was made from, to notice a replaced asset.
    const MeshData* data = nullptr;
    const void* source = nullptr;
    std::size_t vertexCount = 0;
    std::size_t sourceIndexCount = 0;
};

// A faceted mesh (faceted_mesh.h) is uploaded in its compact form with shared corners, which is drawn
// untextured; any other mesh, and a faceted mesh drawn with a texture, as it was made.
class MeshCache {
public:
    // Attribute locations of the mesh shader: 0 position, 1 normal, 2 colour, 3 uv; the per-instance
    // attributes start at `firstInstanceAttribute` and are pointed at by the scene pass.
    static constexpr GLuint firstInstanceAttribute = 4;
    static constexpr GLuint copyAttribute = 10;
    static constexpr float smallFacetEdge = 1.0f;
    // A batch of copies holds about this many vertices, and at most maxCopies copies.
    static constexpr int verticesPerBatch = 8192;
    static constexpr int maxCopies = 1024;

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The uploaded mesh, for drawing with a texture or without; nullptr for an empty mesh.
    const GpuMesh* get(const MeshData& mesh, bool textured = false);
    std::size_t size() const { return meshes_.size() + asMade_.size(); }
    // The batch of copies of `mesh` (one got from get(), still current), made on first use.
    const GpuMesh& copies(const GpuMesh& mesh);

private:
    std::unordered_map<const MeshData*, GpuMesh> meshes_;
    std::unordered_map<const MeshData*, GpuMesh> asMade_;  // faceted meshes drawn with a texture
    struct Copies {
        const void* source = nullptr;  // the mesh's source when the batch was made
        GpuMesh batch;
    };
    std::unordered_map<const GpuMesh*, Copies> copies_;
};

// How many copies of a mesh of `vertices` vertices a batch holds.
int copiesPerBatch(std::size_t vertices);
// Gives the bound vertex array `copies` runs of `verticesPerCopy` vertices numbered 0, 1, ... as
// attribute MeshCache::copyAttribute, in a new buffer (returned; the caller deletes it).
GLuint addCopyNumbers(int copies, std::size_t verticesPerCopy);
// Deletes the GL objects of `mesh`.
void deleteMesh(GpuMesh& mesh);

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `image` (mipmapped, repeating); texture coordinate (0, 0) is the picture's
    // bottom-left corner. An empty image gives the white texture.
    GLuint get(const ImageData& image);
    // A 1 x 1 white texture: untextured surfaces sample it.
    GLuint white() const { return white_; }

private:
    struct Entry {
        GLuint texture = 0;
        const void* source = nullptr;
        std::size_t bytes = 0;
    };
    std::unordered_map<const ImageData*, Entry> textures_;
    GLuint white_ = 0;
};

// Uploads RGBA pixels (rows from the top) as a texture whose (0, 0) is the bottom-left corner.
GLuint uploadTexture(const ImageData& image, bool mipmaps);

}  // namespace cw
