/*
 * Uploads meshes and pictures to the GPU on first use and again when their source data has
 * changed. A cache look-up finds or creates the entry for the asset's address, compares what the
 * entry was made from with the asset as it is now, and uploads on a difference. Meshes are first
 * tried in the compact faceted form, and a second upload with normals is made only when a faceted
 * mesh is wanted with a texture.
 */
#include "engine/render/gpu_cache.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

#include "engine/render/faceted_mesh.h"
#include "engine/render/smaller_levels.h"

namespace cw {

namespace {

// Takes the centre of the bounding box, then the distance to the farthest vertex. The sphere holds
// every vertex but need not be the smallest one. A mesh without vertices gives centre and radius
// 0.
void boundingSphere(const MeshData& mesh, GpuMesh& gpu) {
    Vec3 lo(mesh.vertices.empty() ? 0.0f : 1e30f), hi(mesh.vertices.empty() ? 0.0f : -1e30f);
    for (const Vertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    gpu.center = (lo + hi) * 0.5f;
    float r2 = 0.0f;
    for (const Vertex& v : mesh.vertices) {
        Vec3 d = v.position - gpu.center;
        r2 = std::max(r2, glm::dot(d, d));
    }
    gpu.radius = std::sqrt(r2);
}

// Does not check the indices against the vertex count; upload() calls it only after
// shareFacetedCorners has accepted them. Squared lengths are compared, so one root at the end is
// enough.
float longestEdge(const MeshData& mesh) {
    float longest2 = 0.0f;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        for (std::size_t k = 0; k < 3; ++k) {
            const Vec3 edge = mesh.vertices[mesh.indices[t + k]].position -
                              mesh.vertices[mesh.indices[t + (k + 1) % 3]].position;
            longest2 = std::max(longest2, glm::dot(edge, edge));
        }
    return std::sqrt(longest2);
}

template <class V>
void uploadBuffers(const std::vector<V>& vertices, const std::vector<std::uint32_t>& indices, GpuMesh& gpu) {
    // A mesh uploaded again keeps its GL objects and only gets new contents.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(V)), vertices.data(), GL_STATIC_DRAW);
    // The index buffer's binding is stored in the vertex array, so it must be bound while the
    // vertex array is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto attribute = [](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(V, position));
    // Vertices without a normal leave location 1 switched off. Doing so explicitly matters when
    // the vertex array held a mesh with normals before.
    if constexpr (requires(V v) { v.normal; })
        attribute(1, 3, offsetof(V, normal));
    else
        glDisableVertexAttribArray(1);
    attribute(2, 4, offsetof(V, color));
    attribute(3, 2, offsetof(V, uv));
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(indices.size());
}

void upload(const MeshData& mesh, GpuMesh& gpu, bool compact) {
    std::optional<FacetedMesh> faceted;
    if (compact) faceted = shareFacetedCorners(mesh);
    if (faceted) {
        uploadBuffers(faceted->vertices, faceted->indices, gpu);
        gpu.faceted = true;
        gpu.smallFacets = longestEdge(mesh) <= MeshCache::smallFacetEdge;
    } else {
        uploadBuffers(mesh.vertices, mesh.indices, gpu);
        gpu.faceted = gpu.smallFacets = false;
    }
    // These describe the mesh as given, not the compact form, because outdated() compares them
    // with the MeshData.
    gpu.source = mesh.vertices.data();
    gpu.vertexCount = mesh.vertices.size();
    gpu.sourceIndexCount = mesh.indices.size();
    boundingSphere(mesh, gpu);
}

// Compares the vertex data's address and the two counts, not the contents. A new entry has a null
// source and zero counts, so a mesh with vertices is uploaded on first use.
bool outdated(const MeshData& mesh, const GpuMesh& gpu) {
    return gpu.source != mesh.vertices.data() || gpu.vertexCount != mesh.vertices.size() ||
           gpu.sourceIndexCount != mesh.indices.size();
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto* uploads : {&meshes_, &asMade_})
        for (auto& [key, gpu] : *uploads) {
            glDeleteVertexArrays(1, &gpu.vao);
            glDeleteBuffers(1, &gpu.vertexBuffer);
            glDeleteBuffers(1, &gpu.indexBuffer);
        }
}

// The compact upload comes first even for textured drawing, since it tells whether the mesh is
// faceted and needs the second one. Pointers to entries stay valid as the maps grow.
const GpuMesh* MeshCache::get(const MeshData& mesh, bool textured) {
    if (mesh.empty()) return nullptr;
    GpuMesh& gpu = meshes_[&mesh];
    if (outdated(mesh, gpu)) upload(mesh, gpu, true);
    if (!textured || !gpu.faceted) return &gpu;
    GpuMesh& asMade = asMade_[&mesh];
    if (outdated(mesh, asMade)) upload(mesh, asMade, false);
    return &asMade;
}

GLuint uploadTexture(const ImageData& image, bool mipmaps) {
    const std::size_t row = std::size_t(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * std::size_t(image.height));
    // Rows are stored from the top but GL's first row is the bottom: with a height of 4, row 0 is
    // copied from row 3.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&bottomUp[std::size_t(y) * row], &image.rgba[std::size_t(image.height - 1 - y) * row], row);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    // The smaller levels come from the CPU (smaller_levels.h).
    int width = image.width, height = image.height;
    // halvedRgba also brings width and height down to the new level's size, which the upload and
    // the loop's end rely on. The levels must go down to 1 x 1, because no maximum level is set
    // and a shorter chain would be incomplete.
    for (int level = 1; mipmaps && (width > 1 || height > 1); ++level) {
        bottomUp = halvedRgba(bottomUp, width, height);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    }
    return texture;
}

TextureCache::TextureCache() {
    ImageData white{1, 1, {255, 255, 255, 255}};
    white_ = uploadTexture(white, false);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.texture);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::get(const ImageData& image) {
    // Too few pixels for the stated size count as no image, since uploadTexture would read past
    // their end.
    if (image.empty() || image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4)
        return white_;
    Entry& entry = textures_[&image];
    if (entry.texture && entry.source == image.rgba.data() && entry.bytes == image.rgba.size())
        return entry.texture;
    // The old texture name stops being valid here, so callers should ask again for each use rather
    // than keep it.
    if (entry.texture) glDeleteTextures(1, &entry.texture);
    entry.texture = uploadTexture(image, true);
    entry.source = image.rgba.data();
    entry.bytes = image.rgba.size();
    return entry.texture;
}

}  // namespace cw
