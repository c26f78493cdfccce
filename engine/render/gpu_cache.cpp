/*
 * Puts meshes and images into GL buffers and textures and hands out the stored result for as long
 * as the asset still matches it. A lookup finds the entry for the asset's address, compares the
 * data pointer and sizes noted at the last upload, and uploads again on a difference. Meshes go
 * through upload(), which picks the vertex layout, fills the buffers and then measures the mesh
 * for culling. Batches are made from a mesh already got, and are checked against that mesh's
 * source in the same way.
 */
#include "engine/render/gpu_cache.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

#include "engine/render/faceted_mesh.h"
#include "engine/render/inner_hull.h"
#include "engine/render/smaller_levels.h"

namespace cw {

namespace {

void boundingSphere(const MeshData& mesh, GpuMesh& gpu) {
    // Zero bounds for an empty mesh: from the 1e30 start values, halfSize would come out as -1e30.
    Vec3 lo(mesh.vertices.empty() ? 0.0f : 1e30f), hi(mesh.vertices.empty() ? 0.0f : -1e30f);
    for (const Vertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    gpu.center = (lo + hi) * 0.5f;
    gpu.halfSize = (hi - lo) * 0.5f;
    // Measured to the farthest vertex rather than the box's corner, which can be much less: for an
    // octahedron with corners 1 from the centre on each axis the radius is 1, the box's half
    // diagonal about 1.73.
    float r2 = 0.0f;
    for (const Vertex& v : mesh.vertices) {
        Vec3 d = v.position - gpu.center;
        r2 = std::max(r2, glm::dot(d, d));
    }
    gpu.radius = std::sqrt(r2);
}

// Compares squared lengths and takes one root at the end. Indices left over after the last whole
// triangle are ignored, and a mesh without triangles gives 0.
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

// Uploads the mesh, or with `copies` above one a batch of that many copies of it (GpuMesh::copies).
template <class V>
void uploadBuffers(const std::vector<V>& vertices, const std::vector<std::uint32_t>& indices, GpuMesh& gpu,
                   int copies = 1) {
    // Names are made once; a replaced mesh refills the same buffers, so its vertex array keeps its
    // name.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    std::vector<V> allVertices;
    std::vector<std::uint32_t> allIndices;
    // A single copy is uploaded straight from the caller's vectors; only a batch builds its own.
    const std::vector<V>* uploadedVertices = &vertices;
    const std::vector<std::uint32_t>* uploadedIndices = &indices;
    if (copies > 1) {
        allVertices.reserve(vertices.size() * std::size_t(copies));
        allIndices.reserve(indices.size() * std::size_t(copies));
        for (int c = 0; c < copies; ++c) {
            // Each copy's indices are moved past the vertices before it: with 4 vertices a copy,
            // index 1 of copy 2 becomes 9.
            const auto first = std::uint32_t(allVertices.size());
            allVertices.insert(allVertices.end(), vertices.begin(), vertices.end());
            for (std::uint32_t i : indices) allIndices.push_back(first + i);
        }
        uploadedVertices = &allVertices;
        uploadedIndices = &allIndices;
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uploadedVertices->size() * sizeof(V)), uploadedVertices->data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(uploadedIndices->size() * sizeof(std::uint32_t)),
                 uploadedIndices->data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(V, position));
    attribute(1, 3, offsetof(V, normal));
    attribute(2, 4, offsetof(V, color));
    attribute(3, 2, offsetof(V, uv));
    // Comes after the four attributes: each takes the array buffer bound at the time, and this
    // call binds another one.
    if (copies > 1) gpu.copyBuffer = addCopyNumbers(copies, vertices.size());
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(indices.size());
    gpu.copies = copies;
}

// Uploads `mesh` (in the compact faceted form where it has one, when `compact`), or a batch of its
// copies when `copies` is above one.
void upload(const MeshData& mesh, GpuMesh& gpu, bool compact, int copies = 1) {
    std::optional<FacetedMesh> faceted;
    if (compact) faceted = shareFacetedCorners(mesh);
    if (faceted) {
        // Here `copies` only says whether a batch is wanted; the number comes from the vertices
        // uploaded. A large mesh can still get one copy, and then has no copy numbers.
        uploadBuffers(faceted->vertices, faceted->indices, gpu, copies > 1 ? copiesPerBatch(faceted->vertices.size()) : 1);
        gpu.faceted = true;
        gpu.smallFacets = longestEdge(mesh) <= MeshCache::smallFacetEdge;
    } else {
        uploadBuffers(mesh.vertices, mesh.indices, gpu, copies > 1 ? copiesPerBatch(mesh.vertices.size()) : 1);
        gpu.faceted = gpu.smallFacets = false;
    }
    // The counts noted are those of the mesh as made, even when the compact form was uploaded,
    // because outdated() compares them with the mesh.
    gpu.data = &mesh;
    gpu.source = mesh.vertices.data();
    gpu.vertexCount = mesh.vertices.size();
    gpu.sourceIndexCount = mesh.indices.size();
    boundingSphere(mesh, gpu);
    if (copies == 1) gpu.innerHull = innerHull(mesh);
}

// A new entry has a null source and zero counts, so the same test brings about the first upload.
// Values changed in place, at the same address and size, are not noticed.
bool outdated(const MeshData& mesh, const GpuMesh& gpu) {
    return gpu.source != mesh.vertices.data() || gpu.vertexCount != mesh.vertices.size() ||
           gpu.sourceIndexCount != mesh.indices.size();
}

}  // namespace

// Divides the vertex budget by the mesh's size and clamps: 24 vertices give 8192 / 24 = 341
// copies, 5 give 1638, cut to 1024, and 10000 give 0, raised to 1. No vertices count as one.
int copiesPerBatch(std::size_t vertices) {
    return int(std::clamp<std::size_t>(std::size_t(MeshCache::verticesPerBatch) / std::max<std::size_t>(vertices, 1), 1,
                                       std::size_t(MeshCache::maxCopies)));
}

GLuint addCopyNumbers(int copies, std::size_t verticesPerCopy) {
    std::vector<float> numbers;
    numbers.reserve(verticesPerCopy * std::size_t(copies));
    // With 3 copies of 2 vertices this is 0 0 1 1 2 2.
    for (int c = 0; c < copies; ++c) numbers.insert(numbers.end(), verticesPerCopy, float(c));
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(numbers.size() * sizeof(float)), numbers.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(MeshCache::copyAttribute);
    glVertexAttribPointer(MeshCache::copyAttribute, 1, GL_FLOAT, GL_FALSE, 0, nullptr);
    return buffer;
}

// GL ignores the name 0, so an entry never uploaded can be passed too; the zeroed names make the
// next upload create new ones.
void deleteMesh(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    glDeleteBuffers(1, &mesh.copyBuffer);
    mesh.vao = mesh.vertexBuffer = mesh.indexBuffer = mesh.copyBuffer = 0;
}

MeshCache::~MeshCache() {
    for (auto* uploads : {&meshes_, &asMade_})
        for (auto& [key, gpu] : *uploads) deleteMesh(gpu);
    for (auto& [key, copies] : copies_) deleteMesh(copies.batch);
}

const GpuMesh& MeshCache::copies(const GpuMesh& mesh) {
    Copies& entry = copies_[&mesh];
    if (entry.batch.vao && entry.source == mesh.source) return entry.batch;
    // A batch upload makes a new buffer of copy numbers each time, so the old one has to go first.
    deleteMesh(entry.batch);
    upload(*mesh.data, entry.batch, mesh.faceted, 2);
    entry.source = mesh.source;
    return entry.batch;
}

const GpuMesh* MeshCache::get(const MeshData& mesh, bool textured) {
    if (mesh.empty()) return nullptr;
    GpuMesh& gpu = meshes_[&mesh];
    if (outdated(mesh, gpu)) upload(mesh, gpu, true);
    // Whether the mesh is faceted is known only after its compact upload, so a faceted mesh drawn
    // with a texture holds both forms. The map's entries do not move as it grows, so the pointers
    // returned stay good.
    if (!textured || !gpu.faceted) return &gpu;
    GpuMesh& asMade = asMade_[&mesh];
    if (outdated(mesh, asMade)) upload(mesh, asMade, false);
    return &asMade;
}

GLuint uploadTexture(const ImageData& image, bool mipmaps) {
    const std::size_t row = std::size_t(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * std::size_t(image.height));
    // GL takes the bottom row first: of 3 rows, row 0 here is the picture's row 2.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&bottomUp[std::size_t(y) * row], &image.rgba[std::size_t(image.height - 1 - y) * row], row);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without smaller levels the filter must not ask for them, or the texture is incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    // The smaller levels come from the CPU (smaller_levels.h).
    int width = image.width, height = image.height;
    // halvedRgba also brings width and height down to the new level's size, which the upload and
    // the end of the loop rely on.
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
    // Pixel data shorter than the size claims gets the white texture as well, since uploadTexture
    // copies whole rows without checking.
    if (image.empty() || image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4)
        return white_;
    Entry& entry = textures_[&image];
    if (entry.texture && entry.source == image.rgba.data() && entry.bytes == image.rgba.size())
        return entry.texture;
    // A replaced image gets a new texture name, so a name got earlier is not to be kept across
    // frames.
    if (entry.texture) glDeleteTextures(1, &entry.texture);
    entry.texture = uploadTexture(image, true);
    entry.source = image.rgba.data();
    entry.bytes = image.rgba.size();
    return entry.texture;
}

}  // namespace cw
