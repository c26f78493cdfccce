/*
 * Draws meshes from a grid of directions into two array textures, one layer per mesh, so that a
 * small mesh can be shown as a flat square. Calls to count() note how often each mesh is wanted;
 * makePending() then gives slots to those wanted often enough, and draws a limited number of the
 * waiting ones with make(). A mesh's slot is both its layer in the textures and its index in the
 * lists of spheres, boxes and reaches. Counting has to come before makePending(), which sets the
 * counts back to zero.
 */
#include "engine/render/mesh_pictures.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/math.h"
#include "engine/render/picture_shaders.h"
#include "engine/render/shaders.h"
#include "engine/render/smaller_levels.h"

namespace cw {
namespace {

// A layer holds all views of one mesh as a grid of square cells, azimuth across and elevation
// upward.
constexpr int layerWidth = MeshPictures::azimuths * MeshPictures::cellPixels;
constexpr int layerHeight = MeshPictures::elevations * MeshPictures::cellPixels;

// The direction from the mesh toward the camera of view (a, e), in the mesh's axes.
Vec3 viewDirection(int a, int e) {
    // Row elevations / 2 is level with the mesh and lower rows look from below. In that row a = 0
    // gives (0, 0, 1), and a quarter turn of phi gives (1, 0, 0).
    const float phi = float(a) * MeshPictures::viewStep;
    const float theta = float(e - MeshPictures::elevations / 2) * MeshPictures::viewStep;
    return {std::sin(phi) * std::cos(theta), std::sin(theta), std::cos(phi) * std::cos(theta)};
}

// How far the squares of the pictures of `gpu` reach from its sphere's centre along each of its axes,
// over every view, as the picture shader places them (both sides, the left mirrored), but for the bleed.
Vec3 squaresReach(const GpuMesh& gpu) {
    const float most = gpu.radius * MeshPictures::margin;
    Vec3 reach(0.0f);
    for (int e = 0; e < MeshPictures::elevations; ++e)
        for (int a = 0; a < MeshPictures::azimuths; ++a) {
            const Vec3 look = -viewDirection(a, e);
            // The cross product vanishes for a view along worldUp, so the grid must stop short of
            // straight up and down.
            const Vec3 right = glm::normalize(glm::cross(worldUp, look)), up = glm::cross(look, right);
            // The dot product is the box's half extent along `right`: for right (0.6, 0, 0.8) and
            // half size (1, 2, 1) it is 0.6 + 0.8 = 1.4. It is capped at what the picture's frame
            // shows.
            const float across = std::min(glm::dot(glm::abs(right), gpu.halfSize), most);
            const float upward = std::min(glm::dot(glm::abs(up), gpu.halfSize), most);
            // The farthest corner of the square along each axis; the absolute values cover all
            // four corners and the mirrored side.
            reach = glm::max(reach, across * glm::abs(right) + upward * glm::abs(up));
        }
    return reach;
}

// The view's camera: orthographic, framing the sphere (centre, radius) widened by the margin, from
// `toCamera`, with the mesh's up as up (mirrored z, as the scene's view, see view_setup.h).
Mat4 viewCamera(Vec3 centre, float radius, Vec3 toCamera) {
    // With half = 1 the eye stands 2 from the centre, so the sphere lies between depths 1 and 3,
    // within the planes at 0.5 and 3.5.
    const float half = radius * MeshPictures::margin;
    const Vec3 eye = centre + toCamera * (2.0f * half);
    const Mat4 placement = glm::translate(Mat4(1.0f), eye) * glm::mat4_cast(lookRotation(-toCamera, worldUp));
    // The mirrored z turns the camera's forward axis into the -z that glm::ortho looks along. It
    // also reverses the winding on screen, which is why makePending takes clockwise faces as
    // front.
    const Mat4 view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
    return glm::ortho(-half, half, -half, half, 0.5f * half, 3.5f * half) * view;
}

// Allocates every level without contents; make() fills level 0 and makeSmallerLevels() the others,
// a layer at a time.
GLuint pictureArray(int layers) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    for (int level = 0; level < MeshPictures::levels; ++level)
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, layerWidth >> level, layerHeight >> level, layers, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BASE_LEVEL, 0);
    // Without this limit GL would expect levels down to 1 x 1 and treat the texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, MeshPictures::levels - 1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return texture;
}

// The defines come first because the preprocessor applies them only to the text after them, the
// shared GLSL included.
std::string withDefines(const char* source, bool faceted = false, bool light = false, bool instanced = false,
                        bool copies = false) {
    return MeshPictures::gridDefines() + (faceted ? shaders::facetedDefine : "") + (copies ? shaders::copiesDefine : "") +
           (light ? shaders::lightGlsl : "") + (instanced ? shaders::instanceGlsl : "") + source;
}

constexpr float squareCorners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
// Two triangles sharing the diagonal from corner 1 to corner 2, both wound the same way.
constexpr std::uint32_t squareIndices[] = {0, 1, 2, 2, 1, 3};

// `copies` squares one after the other (GpuMesh::copies), their corners on attribute 0.
void makeSquares(GpuMesh& squares, int copies) {
    std::vector<float> corners;
    std::vector<std::uint32_t> indices;
    for (int c = 0; c < copies; ++c) {
        corners.insert(corners.end(), std::begin(squareCorners), std::end(squareCorners));
        // Four corners a square: the indices of copy 2 are 8, 9, 10, 10, 9, 11.
        for (std::uint32_t i : squareIndices) indices.push_back(std::uint32_t(c) * 4 + i);
    }
    glGenVertexArrays(1, &squares.vao);
    glGenBuffers(1, &squares.vertexBuffer);
    glGenBuffers(1, &squares.indexBuffer);
    glBindVertexArray(squares.vao);
    glBindBuffer(GL_ARRAY_BUFFER, squares.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(float)), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, squares.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Needs the squares' vertex array still bound, and attribute 0 already pointed at its own
    // buffer.
    if (copies > 1) squares.copyBuffer = addCopyNumbers(copies, 4);
    glBindVertexArray(0);
    // The indices of one square, also for a batch, as in GpuMesh::indexCount.
    squares.indexCount = 6;
    squares.copies = copies;
    squares.pictures = true;
}

}  // namespace

// Hands the grid's constants to the shaders, so that they find the cells where make() drew them. A
// constant the shaders share with this layout belongs here rather than in their source.
std::string MeshPictures::gridDefines() {
    return "#define AZIMUTHS " + std::to_string(azimuths) + "\n#define ELEVATIONS " + std::to_string(elevations) +
           "\n#define VIEW_STEP " + std::to_string(viewStep) + "\n#define PICTURE_MARGIN " + std::to_string(margin) +
           "\n#define PICTURE_SLOTS " + std::to_string(slots) + "\n#define PICTURE_BLEED " + std::to_string(bleedPixels) +
           "\n";
}

// Makes the GL objects that do not depend on the number of slots. It is put off until a mesh first
// waits for its pictures, so a scene that needs none creates nothing.
void MeshPictures::startDrawing() {
    program_ = std::make_unique<ShaderProgram>("pictures", withDefines(shaders::pictureVertex, false, true, true),
                                               withDefines(shaders::pictureFragment, false, true));
    // pictureArray() sets no filters or wrapping; this sampler supplies them. It reads one level
    // at a time, smoothly within it, without blending two levels.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // One layer's size is enough for all meshes, as make() clears it before each.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, layerWidth, layerHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);

    makeSquares(square_, 1);
    if (copies_) {
        copiesProgram_ = std::make_unique<ShaderProgram>(
            "pictures in batches", withDefines(shaders::pictureVertex, false, true, true, true),
            withDefines(shaders::pictureFragment, false, true));
        makeSquares(squares_, MeshCache::maxCopies);
    }
}

// Replaces both arrays with larger ones without copying the old layers. Slots stay as given, and
// the lists keep their values while the pictures are drawn again.
void MeshPictures::grow(int capacity) {
    glDeleteTextures(1, &colours_);
    glDeleteTextures(1, &normals_);
    capacity_ = capacity;
    colours_ = pictureArray(capacity_);
    normals_ = pictureArray(capacity_);
    spheres_.resize(std::size_t(capacity_), Vec4(0.0f));
    boxes_.resize(std::size_t(capacity_), Vec3(0.0f));
    reaches_.resize(std::size_t(capacity_), Vec3(0.0f));
    // The new arrays hold nothing yet: every mesh given a slot is made again, in slot order.
    pending_.clear();
    // Whatever was waiting has a slot already, so clearing the list loses nothing: this loop puts
    // it back along with the finished ones.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].slot >= 0) {
            entries_[i].made = false;
            pending_.push_back(int(i));
        }
    // Entries are numbered as they are first counted but slots as they are given, so the two
    // orders can differ.
    std::sort(pending_.begin(), pending_.end(),
              [this](int a, int b) { return entries_[std::size_t(a)].slot < entries_[std::size_t(b)].slot; });
}

MeshPictures::~MeshPictures() {
    // Nothing was created before startDrawing(), so there is nothing to delete.
    if (!any()) return;
    deleteMesh(square_);
    deleteMesh(squares_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteSamplers(1, &sampler_);
    glDeleteTextures(1, &colours_);
    glDeleteTextures(1, &normals_);
}

// Adds one to the mesh's count for this round and returns its entry number, which stays the same
// because entries are only appended.
int MeshPictures::count(const MeshData& mesh, const GpuMesh& gpu) {
    const auto [it, added] = numbers_.try_emplace(&mesh, int(entries_.size()));
    if (added) entries_.push_back({&gpu, gpu.source});
    Entry& entry = entries_[std::size_t(it->second)];
    ++entry.copies;
    if (entry.source != gpu.source) {
        // The mesh was replaced: its pictures are made again.
        entry.gpu = &gpu;
        entry.source = gpu.source;
        // Only a finished entry is queued here. One with a slot but not yet made is waiting
        // already and would be drawn twice; one without a slot is queued by ask().
        if (entry.made) {
            entry.made = false;
            pending_.push_back(it->second);
        }
    }
    return it->second;
}

void MeshPictures::ask(int entry) {
    // Once all slots are given, further meshes stay without pictures.
    if (slotsGiven_ >= slots) return;
    entries_[std::size_t(entry)].slot = slotsGiven_++;
    pending_.push_back(entry);
}

// Each variant is compiled when a mesh first needs it, then kept.
const ShaderProgram& MeshPictures::bakeProgram(bool faceted) {
    std::unique_ptr<ShaderProgram>& program = faceted ? bakeFaceted_ : bakeSmooth_;
    if (!program)
        program = std::make_unique<ShaderProgram>(faceted ? "faceted mesh pictures" : "mesh pictures",
                                                  withDefines(shaders::pictureBakeVertex, faceted),
                                                  withDefines(shaders::pictureBakeFragment, faceted));
    return *program;
}

void MeshPictures::makePending() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].slot < 0 && entries_[i].copies >= copiesForPictures) ask(int(i));
        // Counts do not add up over rounds: a mesh has to reach copiesForPictures between two
        // calls.
        entries_[i].copies = 0;
    }
    if (pending_.empty()) return;
    if (!any()) startDrawing();
    // Room for every slot given; growing by half again keeps the times everything is made again few.
    if (slotsGiven_ > capacity_) grow(std::min(slots, std::max(slotsGiven_, capacity_ * 3 / 2)));
    // The framebuffer and viewport are put back at the end; the scissor, blend, depth and culling
    // state set below stays for whatever draws next.
    GLint framebuffer = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum outputs[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    // The list of outputs belongs to the framebuffer object, so it is set once that is bound.
    glDrawBuffers(2, outputs);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    // Spreads the work over calls: the first few are drawn now, the rest keep their place in the
    // queue.
    const std::size_t now = std::min<std::size_t>(pending_.size(), meshesPerFrame);
    for (std::size_t i = 0; i < now; ++i) make(entries_[std::size_t(pending_[i])]);
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(now));

    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

// Reads level 0 back from the framebuffer, so the slot's layer must still be attached, and the
// read waits for the drawing to finish. Only this slot's layer is written, leaving the other
// meshes' levels alone.
void MeshPictures::makeSmallerLevels(int slot) {
    const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    const GLuint textures[] = {colours_, normals_};
    for (int i = 0; i < 2; ++i) {
        int width = layerWidth, height = layerHeight;
        std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
        glReadBuffer(attachments[i]);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindTexture(GL_TEXTURE_2D_ARRAY, textures[i]);
        for (int level = 1; level < levels; ++level) {
            // Each level is made from the one before, and width and height shrink with it.
            pixels = halvedRgba(pixels, width, height);
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, slot, width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels.data());
        }
    }
}

void MeshPictures::make(Entry& entry) {
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, colours_, 0, entry.slot);
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, normals_, 0, entry.slot);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw RenderError("RENDER: the driver cannot draw into the mesh pictures");
    glViewport(0, 0, layerWidth, layerHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // Clears the whole layer whatever the viewport, as makePending has switched the scissor test
    // off. Pixels no triangle covers keep alpha 0.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const GpuMesh& gpu = *entry.gpu;
    const ShaderProgram& program = bakeProgram(gpu.faceted);
    program.use();
    glBindVertexArray(gpu.vao);
    const GLint viewProjection = program.uniform("uViewProjection"), toCamera = program.uniform("uToCamera");
    for (int e = 0; e < elevations; ++e)
        for (int a = 0; a < azimuths; ++a) {
            const Vec3 direction = viewDirection(a, e);
            const Mat4 camera = viewCamera(gpu.center, gpu.radius, direction);
            // View (2, 1) starts at x = 2 * cellPixels, y = cellPixels. The camera frames the
            // whole sphere, so no view spills into the next cell and one depth clear serves them
            // all.
            glViewport(a * cellPixels, e * cellPixels, cellPixels, cellPixels);
            glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(camera));
            glUniform3fv(toCamera, 1, glm::value_ptr(direction));
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        }
    // Has to follow the last view, while both layers are still attached.
    makeSmallerLevels(entry.slot);
    // Noted with the pictures, so these values describe the mesh as it was drawn, even if it is
    // replaced later.
    spheres_[std::size_t(entry.slot)] = Vec4(gpu.center, gpu.radius);
    boxes_[std::size_t(entry.slot)] = gpu.halfSize;
    reaches_[std::size_t(entry.slot)] = squaresReach(gpu);
    entry.made = true;
}

}  // namespace cw
