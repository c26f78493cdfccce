/*
 * Turns the scene tree into sorted batches of instances and draws them, opaque meshes first and
 * then transparent meshes and particles from far to near. A walk over the tree culls meshes, picks
 * their detail and gathers lights; small meshes may then become pictures, and hidden ones are
 * dropped. What remains is copied in draw order into one instance buffer, and the draw calls
 * address it by offset. The order of these steps matters, because later ones erase and sort the
 * lists that earlier ones index. The frame's lists, lights and current program are members, reused
 * from frame to frame.
 */
#include "engine/render/scene_pass.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/render_components.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_detail.h"
#include "engine/render/mesh_pictures.h"
#include "engine/render/shaders.h"

namespace cw {

namespace {

// Takes the longest of the matrix's three axis columns, to scale a bounding sphere's radius. With
// scales 1, 2 and 3 the squared lengths are 1, 4 and 9, so the result is 3 and a radius of 2
// becomes 6.
float largestAxisScale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// Meshes smaller on screen than this radius (pixels) are too small to hide much and mark nothing.
constexpr float occluderPixels = 16.0f;

// Two triangles forming a square of side 1 round the origin, as x, y pairs: the six vertices that
// drawParticles() draws for each particle.
constexpr float cornerVertices[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};

// The sources of a mesh program's shaders after a variant's #define lines.
std::string vertexSource(const std::string& defines, const char* shader = shaders::meshVertex) {
    // The defines come first because they must be in force when the preprocessor reaches the
    // shared pieces and the shader itself.
    return defines + shaders::lightGlsl + shaders::instanceGlsl + shader;
}

std::string fragmentSource(const std::string& defines, const char* shader = shaders::meshFragment) {
    return defines + shaders::lightGlsl + shader;
}

}  // namespace

ScenePass::ScenePass(Resources& resources, MeshCache& meshes, TextureCache& textures, bool drawCopies,
                     bool leaveOutHidden)
    : lookup_(resources),
      meshes_(meshes),
      textures_(textures),
      smoothShader_("mesh", vertexSource(""), fragmentSource("")),
      facetedShader_("faceted mesh", vertexSource(shaders::facetedDefine), fragmentSource(shaders::facetedDefine)),
      transparentFacetsShader_("transparent faceted mesh", vertexSource(shaders::causticsAtCornersDefine),
                               fragmentSource(shaders::causticsAtCornersDefine)),
      smallFacetsShader_("faceted mesh of small triangles", vertexSource("", shaders::litFacetVertex),
                         fragmentSource("", shaders::litFacetFragment)),
      particleShader_("particle", shaders::particleVertex, shaders::particleFragment),
      drawCopies_(drawCopies),
      leaveOutHidden_(leaveOutHidden),
      pictures_(std::make_unique<MeshPictures>(drawCopies)) {
    // Without batches the two programs below stay null; setUniforms() skips null programs and
    // drawMeshRun() never asks for copies then.
    if (drawCopies_) {
        facetedCopies_ = std::make_unique<ShaderProgram>(
            "faceted mesh in batches", vertexSource(std::string(shaders::facetedDefine) + shaders::copiesDefine),
            fragmentSource(shaders::facetedDefine));
        smallFacetsCopies_ = std::make_unique<ShaderProgram>(
            "faceted mesh of small triangles in batches", vertexSource(shaders::copiesDefine, shaders::litFacetVertex),
            fragmentSource("", shaders::litFacetFragment));
        glGenTextures(1, &instanceTexture_);
        glBindTexture(GL_TEXTURE_2D, instanceTexture_);
        // The default minifying filter needs mipmaps, which this texture has none of, and OpenGL
        // ES 3.0 cannot filter 32-bit float textures linearly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glGenBuffers(1, &cornerBuffer_);
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(cornerVertices), cornerVertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The vertex array keeps the buffer bound at each glVertexAttribPointer call, so
    // particleBuffer_ must keep this buffer name for as long as particleVao_ is used.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_.id());
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        // Each particle is two Vec4s, 32 bytes apart from the next: attribute 1 at byte 0 is
        // position and size, attribute 2 at byte 16 is colour. drawParticles() writes them in this
        // order.
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(Vec4),
                              reinterpret_cast<void*>(std::size_t(a - 1) * sizeof(Vec4)));
        // Advances once per particle, while attribute 0 advances with each corner.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    repeatSampler_ = makeSampler(GL_REPEAT);
}

ScenePass::~ScenePass() {
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteSamplers(1, &repeatSampler_);
    glDeleteTextures(1, &instanceTexture_);
}

void ScenePass::collectMesh(const MeshView& meshView, const Mat4& world, const ViewSetup& view,
                            RenderStats& stats) {
    const AssetLookup::Mesh* asset = lookup_.mesh(meshView.mesh);
    const ImageData* image = meshView.texture.empty() ? nullptr : lookup_.image(meshView.texture);
    const bool textured = image != nullptr;
    const GpuMesh* fine = asset ? meshes_.get(*asset->fine, textured) : nullptr;
    if (!fine) return;
    const GpuMesh* mesh = fine;
    const Vec3 center = Vec3(world * Vec4(mesh->center, 1.0f));
    const float radius = mesh->radius * largestAxisScale(world);
    if (!frustum_->intersectsSphere(center, radius)) {
        ++stats.instancesCulled;
        return;
    }
    const float depth = -(view.view * Vec4(center, 1.0f)).z;  // eye space looks along -z
    // Pictures are for the meshes made in numbers (those with stand-ins), opaque and untextured; a
    // copy that may be drawn as one is drawn as its coarsest stand-in unless it is.
    bool mayBePicture = false;
    // Only a sphere wholly in front of the eye's plane has a usable size on screen; nearer ones
    // keep the full mesh. This also keeps the division clear of zero. With radius 1, depth 10 and
    // 500 pixels per unit the mesh measures 50 pixels.
    if (depth > radius) {
        const float pixels = radius * pixelsPerUnit_ / depth;
        mayBePicture = pixels < picturesBelowPixels && pictures_ && asset->coarser[0] && !meshView.transparent &&
                       !textured;
        for (std::size_t i = standIns.size(); i-- > 0;) {
            if (!asset->coarser[i] || pixels >= standIns[i].belowPixels) continue;
            if (const GpuMesh* standIn = meshes_.get(*asset->coarser[i], textured)) mesh = standIn;
            break;
        }
    }
    const GLuint texture = image ? textures_.get(*image) : textures_.white();
    instances_.push_back({world, meshView.color, Vec4(meshView.emission, 0.0f, 0.0f, 0.0f)});
    // The instance is kept as an index, since instances_ may move in memory while it grows.
    Item item{mesh, texture, std::uint32_t(instances_.size() - 1), 0.0f, nullptr};
    if (meshView.transparent) {
        // Transparent items are sorted by distance from the camera to the sphere's centre; opaque
        // ones leave it at 0.
        item.distance = glm::length(center - view.cameraPosition);
        transparent_.push_back(item);
    } else {
        // opaque_.size() is the index the item gets on the next line, so the two pushes must stay
        // in this order.
        if (mayBePicture) pictureCandidates_.push_back({opaque_.size(), pictures_->count(*asset->fine, *fine)});
        opaque_.push_back(item);
    }
}

// Swaps candidates for their pictures where one is ready. It must run before opaque_ is erased
// from or sorted, because candidates refer to items by position.
void ScenePass::usePictures() {
    if (!pictures_) return;
    try {
        pictures_->makePending();
    } catch (const RenderError& e) {
        logLine("RENDER", std::string(e.what()) + "; small meshes are drawn as meshes");
        pictures_.reset();
        return;
    }
    for (const PictureCandidate& candidate : pictureCandidates_) {
        const int slot = pictures_->slot(candidate.mesh);
        // A mesh without a picture slot goes on being drawn as the mesh already in the item.
        if (slot < 0) continue;
        Item& item = opaque_[candidate.item];
        item.mesh = &pictures_->square();
        // The slot travels in the instance's material beside the emission in x; leaveOutHidden()
        // reads it back from there.
        instances_[item.instance].material.y = float(slot);
    }
}

// Works in two passes over the opaque items: first the large solid ones are entered as occluders,
// then every item is tested against them. Transparent items neither hide anything nor are tested.
void ScenePass::leaveOutHidden(const ViewSetup& view, RenderStats& stats) {
    occlusion_.begin(view.view, view.projection, view.viewport.width, view.viewport.height);
    for (const Item& item : opaque_) {
        const GpuMesh& mesh = *item.mesh;
        const Mat4& model = instances_[item.instance].model;
        // A mirrored mesh would show its far side's faces: it covers nothing for sure.
        if (mesh.innerHull.empty() || glm::determinant(glm::mat3(model)) <= 0.0f) continue;
        const Vec3 centre = Vec3(model * Vec4(mesh.center, 1.0f));
        const float radius = mesh.radius * largestAxisScale(model);
        const float depth = -(view.view * Vec4(centre, 1.0f)).z;
        // Compares without dividing, so a depth of zero does no harm. With radius 0.5 and 600
        // pixels per unit, depth 20 gives 300 < 320 and the mesh is skipped at 15 pixels; depth 15
        // gives 300 against 240 and it may count.
        if (radius * pixelsPerUnit_ < occluderPixels * depth || !occlusion_.drawnWhole(centre, radius)) continue;
        // The inner hull is entered, not the box: an occluder must not cover more than the mesh
        // does, while a tested shape must not cover less.
        occlusion_.addSolid(model, mesh.innerHull);
    }
    const auto hidden = [&](const Item& item) {
        const GpuMesh& mesh = *item.mesh;
        const Instance& instance = instances_[item.instance];
        if (!mesh.pictures)
            return occlusion_.hidesBox(instance.model, mesh.center - mesh.halfSize, mesh.center + mesh.halfSize);
        // A picture is a square round the mesh's sphere, turned with the mesh and scaled by its largest
        // axis scale, reaching beyond the box of its reach by the bleed (and a little for rounding).
        const auto slot = std::size_t(instance.material.y);
        const Vec3 centre = Vec3(instance.model * Vec4(Vec3(pictures_->spheres()[slot]), 1.0f));
        const float scale = largestAxisScale(instance.model);
        Mat4 square(1.0f);
        // The columns are normalised so that the box's half sizes below can be given in world
        // units, the scale being multiplied into them instead.
        for (int axis = 0; axis < 3; ++axis) square[axis] = Vec4(glm::normalize(Vec3(instance.model[axis])), 0.0f);
        square[3] = Vec4(centre, 1.0f);
        // Converts the bleed from pixels to world units at the picture's distance: at 20 units
        // away and 500 pixels per unit, one pixel is 0.04 units.
        const float bleed = MeshPictures::bleedPixels * glm::distance(view.cameraPosition, centre) / pixelsPerUnit_;
        // The factor of root 2 allows for the square's corners, which lie that much farther out
        // than its sides.
        const Vec3 half = (pictures_->reaches()[slot] * scale + std::sqrt(2.0f) * bleed) * 1.01f;
        if (!occlusion_.hidesBox(square, -half, half)) return false;
        ++stats.picturesHidden;
        return true;
    };
    // Erasing shifts the items, so the positions in pictureCandidates_ are void from here on.
    stats.instancesHidden += int(std::erase_if(opaque_, hidden));
}

// Walks the tree depth first, passing world matrices down. An inactive or destroyed object takes
// its whole subtree out of the picture, lights included.
void ScenePass::collect(GameObject& object, const Mat4& parentWorld, const ViewSetup& view, RenderStats& stats) {
    if (!object.active() || object.destroyed()) return;
    const Mat4 world = parentWorld * object.localMatrix();
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (auto* meshView = componentCast<const MeshView>(component.get())) {
            collectMesh(*meshView, world, view, stats);
        } else if (auto* light = componentCast<const Light>(component.get())) {
            // The first enabled directional light met in the walk wins and later ones are ignored,
            // so the order of objects in the scene matters. Other lights add up into the ambient
            // term.
            if (light->directional && !lights_.haveDirectional) {
                lights_.haveDirectional = true;
                // The zero in w leaves out the object's position, so only its rotation and scale
                // turn the direction.
                lights_.direction = glm::normalize(Vec3(world * Vec4(worldForward, 0.0f)));
                lights_.color = light->color * light->intensity;
            } else if (!light->directional) {
                lights_.haveAmbient = true;
                lights_.ambient += light->color * light->intensity;
            }
        } else if (auto* emitter = componentCast<const Emitter>(component.get())) {
            // Skipping empty emitters also keeps the mean below from dividing by zero.
            if (emitter->particles.empty()) continue;
            Vec3 middle(0.0f);
            // Particle positions are taken as world positions; the emitter object's own matrix is
            // not applied. An emitter is sorted as a whole by the mean of them.
            for (const auto& p : emitter->particles) middle += p.position;
            middle /= float(emitter->particles.size());
            // A null mesh and a set emitter mark this item as particles; its instance index of 0
            // means nothing and must not be read.
            transparent_.push_back({nullptr, 0, 0, glm::length(middle - view.cameraPosition), emitter});
        }
    }
    for (const auto& child : object.children()) collect(*child, world, view, stats);
}

// Uploads the frame's uniforms to every program that may be used, so drawing later needs only a
// program switch. The water look's defaults stand in for lights the scene lacks; the flags decide
// this, so a light of intensity 0 gives darkness, not the default.
void ScenePass::setUniforms(const ViewSetup& view, const WaterLook& look, float seconds) {
    const Vec3 lightDirection = lights_.haveDirectional ? lights_.direction : look.defaultLightDirection;
    const Vec3 lightColor = lights_.haveDirectional ? lights_.color : look.defaultLightColor;
    const Vec3 ambient = lights_.haveAmbient ? lights_.ambient : look.defaultAmbient;
    // The mesh programs and the pictures' share the scene's uniforms; each ignores those it lacks.
    const bool anyPictures = pictures_ && pictures_->any();
    const ShaderProgram* pictures = anyPictures ? &pictures_->program() : nullptr;
    const ShaderProgram* pictureCopies = anyPictures && drawCopies_ ? &pictures_->copiesProgram() : nullptr;
    const ShaderProgram* programs[] = {&smoothShader_, &facetedShader_, &transparentFacetsShader_,
                                       &smallFacetsShader_, facetedCopies_.get(), smallFacetsCopies_.get(),
                                       pictures, pictureCopies};
    for (const ShaderProgram* p : programs) {
        if (!p) continue;
        p->use();
        glUniformMatrix4fv(p->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
        glUniform3fv(p->uniform("uCameraPosition"), 1, glm::value_ptr(view.cameraPosition));
        glUniform3fv(p->uniform("uLightDirection"), 1, glm::value_ptr(lightDirection));
        glUniform3fv(p->uniform("uLightColor"), 1, glm::value_ptr(lightColor));
        glUniform3fv(p->uniform("uAmbient"), 1, glm::value_ptr(ambient));
        glUniform3fv(p->uniform("uFogColor"), 1, glm::value_ptr(Vec3(view.background)));
        glUniform1f(p->uniform("uFogDensity"), look.fogDensity);
        glUniform1f(p->uniform("uWaterLevel"), look.waterLevel);
        glUniform1f(p->uniform("uCausticStrength"), look.causticStrength);
        glUniform1f(p->uniform("uTime"), seconds);
        // These are texture units: 0 for a mesh's texture or the pictures' colours, 1 for the
        // pictures' normals, 2 for the instances. The bindings in draw() and drawMeshRun() must
        // agree.
        glUniform1i(p->uniform("uTexture"), 0);
        glUniform1i(p->uniform("uColours"), 0);
        glUniform1i(p->uniform("uNormals"), 1);
        glUniform1i(p->uniform("uInstances"), 2);
    }
    for (const ShaderProgram* p : {pictures, pictureCopies}) {
        if (!p) continue;
        p->use();
        const std::vector<Vec4>& spheres = pictures_->spheres();
        glUniform4fv(p->uniform("uSpheres"), GLsizei(spheres.size()), glm::value_ptr(spheres.front()));
        const std::vector<Vec3>& boxes = pictures_->boxes();
        glUniform3fv(p->uniform("uBoxes"), GLsizei(boxes.size()), glm::value_ptr(boxes.front()));
        glUniform1f(p->uniform("uPixelsPerUnit"), pixelsPerUnit_);
    }
    particleShader_.use();
    glUniformMatrix4fv(particleShader_.uniform("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(particleShader_.uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform3fv(particleShader_.uniform("uFogColor"), 1, glm::value_ptr(Vec3(view.background)));
    glUniform1f(particleShader_.uniform("uFogDensity"), look.fogDensity);
    glUniform1i(particleShader_.uniform("uTexture"), 0);
    // The programs above were switched directly, so current_ is brought up to date here; otherwise
    // use() could skip a switch that is needed.
    current_ = &particleShader_;
}

// Only programs that programFor() can return for transparent meshes, plus the plain faceted one,
// are set. The small-facet programs are never chosen for transparent meshes.
void ScenePass::setTransparent(bool transparent) {
    for (const ShaderProgram* mesh : {&smoothShader_, &facetedShader_, &transparentFacetsShader_}) {
        use(*mesh);
        glUniform1i(mesh->uniform("uTransparent"), transparent ? 1 : 0);
    }
}

// Skips the switch when the program is already in use. Uniform calls act on the program in use, so
// any switch made elsewhere must update current_ too.
void ScenePass::use(const ShaderProgram& program) {
    if (current_ == &program) return;
    program.use();
    current_ = &program;
}

// The order of the tests counts: transparency is checked before small facets, so a transparent
// faceted mesh gets its own program. copies may be true only when drawCopies_ is set, as the batch
// programs are null otherwise; smooth meshes ignore it.
const ShaderProgram& ScenePass::programFor(const GpuMesh& mesh, bool transparent, bool copies) const {
    if (mesh.pictures) return copies ? pictures_->copiesProgram() : pictures_->program();
    if (!mesh.faceted) return smoothShader_;
    if (transparent) return transparentFacetsShader_;
    if (mesh.smallFacets) return copies ? *smallFacetsCopies_ : smallFacetsShader_;
    return copies ? *facetedCopies_ : facetedShader_;
}

// Lays staged_ out in a float texture, a fixed number of instances to a row, for the batch
// programs to fetch by index. It needs staged_ in its final order.
void ScenePass::uploadInstanceTexture() {
    const int perRow = shaders::instancesPerRow;
    // Instance must consist of whole Vec4s without padding, since each becomes one RGBA texel.
    constexpr int texelsPerInstance = sizeof(Instance) / sizeof(Vec4);
    // Rounds up: at 4 per row, 10 instances need (10 + 3) / 4 = 3 rows.
    const int rows = int((staged_.size() + std::size_t(perRow) - 1) / std::size_t(perRow));
    if (rows == 0) return;
    glBindTexture(GL_TEXTURE_2D, instanceTexture_);
    if (rows > instanceTextureRows_) {
        // At least doubles the height, so a slowly growing scene seldom reallocates: going from 5
        // rows to 6 makes 10. The old contents are lost, which is harmless as all instances are
        // written below.
        instanceTextureRows_ = std::max(rows, instanceTextureRows_ * 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, perRow * texelsPerInstance, instanceTextureRows_, 0, GL_RGBA,
                     GL_FLOAT, nullptr);
    }
    // The last, partly filled row is uploaded separately, because a full-width upload would read
    // past the end of staged_. Of 10 instances at 4 per row, 8 go as two rows and 2 as the rest.
    const int fullRows = int(staged_.size()) / perRow;
    if (fullRows > 0)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, perRow * texelsPerInstance, fullRows, GL_RGBA, GL_FLOAT,
                        staged_.data());
    if (const int rest = int(staged_.size()) % perRow)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fullRows, rest * texelsPerInstance, 1, GL_RGBA, GL_FLOAT,
                        staged_.data() + std::size_t(fullRows) * std::size_t(perRow));
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Draws from a mesh that repeats the geometry batch.copies times, telling the shader where each
// batch starts in the instance texture. With 64 copies, 100 instances at offset 10 become draws of
// 64 from 10 and 36 from 74. The batch program must already be in use.
void ScenePass::drawCopies(const GpuMesh& mesh, std::size_t count, std::size_t offset) {
    const GpuMesh& batch = mesh.pictures ? pictures_->squares() : meshes_.copies(mesh);
    glBindVertexArray(batch.vao);
    const GLint firstInstance = current_->uniform("uFirstInstance");
    for (std::size_t done = 0; done < count;) {
        const std::size_t now = std::min(count - done, std::size_t(batch.copies));
        glUniform1i(firstInstance, GLint(offset + done));
        glDrawElements(GL_TRIANGLES, GLsizei(now) * batch.indexCount, GL_UNSIGNED_INT, nullptr);
        done += now;
    }
}

// Draws count items that share the mesh and texture of items[first]. offset is the place of the
// first one in staged_, which differs from first once emitters, which have no instance, stand
// among the items.
void ScenePass::drawMeshRun(const std::vector<Item>& items, std::size_t first, std::size_t count,
                            std::size_t offset, bool transparent, RenderStats& stats) {
    const GpuMesh& mesh = *items[first].mesh;
    // A lone instance gains nothing from batching, and transparent runs are always drawn by
    // instancing.
    const bool copies = drawCopies_ && !transparent && count > 1 && (mesh.faceted || mesh.pictures);
    use(programFor(mesh, transparent, copies));
    if (!copies) {
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
        for (GLuint i = 0; i < 6; ++i) {
            const GLuint location = MeshCache::firstInstanceAttribute + i;
            glEnableVertexAttribArray(location);
            // The run's start goes into the attribute pointers, as the draw call used here takes
            // no first instance. With 96-byte instances, offset 3 and i = 2 point at byte 288 + 32
            // = 320.
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(offset * sizeof(Instance) + i * sizeof(Vec4)));
            glVertexAttribDivisor(location, 1);
        }
    }
    if (mesh.pictures) {
        // Squares face the camera whichever way round their corners are; the pictures are arrays.
        glDisable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D_ARRAY, pictures_->normals());
        glBindSampler(1, pictures_->sampler());
        // Unit 0 is made active again, since later texture bindings rely on it.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, pictures_->colours());
        glBindSampler(0, pictures_->sampler());
    } else {
        glBindTexture(GL_TEXTURE_2D, items[first].texture);
    }
    if (copies)
        drawCopies(mesh, count, offset);
    else
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    if (mesh.pictures) {
        // Puts back what the next mesh run expects: the repeating sampler on unit 0, none on unit
        // 1, and culling on. Pictures occur only among opaque items, where culling is in force.
        glBindSampler(0, repeatSampler_);
        glBindSampler(1, 0);
        glEnable(GL_CULL_FACE);
        stats.picturesDrawn += int(count);
    }
    ++stats.meshDrawCalls;
    stats.instancesDrawn += int(count);
    const long triangles = long(mesh.indexCount / 3) * long(count);
    stats.trianglesDrawn += triangles;
    trianglesSinceFlush_ += triangles;
    // Hands the queued commands to the driver after a large amount of work instead of letting them
    // pile up to the end of the frame.
    if (trianglesSinceFlush_ > flushEveryTriangles) {
        glFlush();
        trianglesSinceFlush_ = 0;
    }
}

// Draws an emitter's particles as instanced squares, their opacity falling evenly with age: at age
// 1.5 of a lifetime of 2, a quarter is left.
void ScenePass::drawParticles(const Emitter& emitter, RenderStats& stats) {
    particleData_.clear();
    // The floor keeps a lifetime of zero from dividing by zero.
    const float lifetime = std::max(emitter.lifetime, 1e-6f);
    for (const auto& p : emitter.particles) {
        Vec4 color = emitter.color;
        color.a *= std::clamp(1.0f - p.age / lifetime, 0.0f, 1.0f);
        particleData_.push_back(Vec4(p.position, emitter.size));
        particleData_.push_back(color);
    }
    const ImageData* image = emitter.texture.empty() ? nullptr : lookup_.image(emitter.texture);
    use(particleShader_);
    // Without an image, named or found, the shader draws a soft disc and the white texture fills
    // the sampler.
    glUniform1i(particleShader_.uniform("uSoftDisc"), image ? 0 : 1);
    glBindTexture(GL_TEXTURE_2D, image ? textures_.get(*image) : textures_.white());
    glBindVertexArray(particleVao_);
    // Every emitter overwrites the same buffer, so its draw call has to follow before the next
    // write.
    stats.buffersGrown += particleBuffer_.write(particleData_.data(), particleData_.size() * sizeof(Vec4));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(emitter.particles.size()));
    ++stats.particleDrawCalls;
    stats.particlesDrawn += int(emitter.particles.size());
}

void ScenePass::draw(Scene& scene, const ViewSetup& view, const WaterLook& look, float seconds,
                     RenderStats& stats) {
    instances_.clear();
    trianglesSinceFlush_ = 0;
    opaque_.clear();
    transparent_.clear();
    pictureCandidates_.clear();
    lights_ = Lights{};
    const Frustum frustum(view.viewProjection);
    // Points at a local variable, so it is valid only during the walk and is cleared right after
    // it.
    frustum_ = &frustum;
    // Pixels covered by one unit at depth 1; dividing by depth gives the size farther off. With a
    // projection factor of 2 and a viewport 1000 pixels high it is 1000, so a radius of 1 at depth
    // 10 is 100 pixels.
    pixelsPerUnit_ = view.projection[1][1] * float(view.viewport.height) * 0.5f;
    for (const auto& root : scene.roots()) collect(*root, Mat4{1.0f}, view, stats);
    frustum_ = nullptr;
    usePictures();
    if (leaveOutHidden_) leaveOutHidden(view, stats);

    // By program (a switch at most per program; pictures last, behind what hides them), then by batch.
    const auto program = [](const GpuMesh& m) { return m.pictures ? 3 : !m.faceted ? 2 : m.smallFacets ? 1 : 0; };
    std::sort(opaque_.begin(), opaque_.end(), [&](const Item& a, const Item& b) {
        if (program(*a.mesh) != program(*b.mesh)) return program(*a.mesh) < program(*b.mesh);
        // Mesh addresses serve only to bring equal meshes together; which mesh comes first does
        // not matter.
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.texture < b.texture;
    });
    // Stable, so that items at equal distance keep the order of the scene walk and do not swap
    // from frame to frame.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    // One buffer for the frame: opaque instances in batch order, then the transparent ones far to near.
    staged_.clear();
    for (const Item& item : opaque_) staged_.push_back(instances_[item.instance]);
    for (const Item& item : transparent_)
        if (item.mesh) staged_.push_back(instances_[item.instance]);
    stats.buffersGrown += instanceBuffer_.write(staged_.data(), staged_.size() * sizeof(Instance));
    if (drawCopies_) uploadInstanceTexture();

    glViewport(view.viewport.x, view.viewport.y, view.viewport.width, view.viewport.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (drawCopies_) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, instanceTexture_);
        // With no sampler object bound, the instance texture's own nearest filtering applies.
        glBindSampler(2, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, repeatSampler_);
    setUniforms(view, look, seconds);
    setTransparent(false);
    const auto sameBatch = [](const Item& a, const Item& b) { return a.mesh == b.mesh && a.texture == b.texture; };
    for (std::size_t i = 0; i < opaque_.size();) {
        std::size_t j = i + 1;
        while (j < opaque_.size() && sameBatch(opaque_[i], opaque_[j])) ++j;
        // i serves as the offset too, because staged_ starts with the opaque items in this same
        // order.
        drawMeshRun(opaque_, i, j - i, i, false, stats);
        i = j;
    }

    // Transparent surfaces: seen from both sides, blended, no depth writes, far to near.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    setTransparent(true);
    // The transparent instances start right behind the opaque ones in staged_.
    std::size_t offset = opaque_.size();
    for (std::size_t i = 0; i < transparent_.size();) {
        if (transparent_[i].emitter) {
            drawParticles(*transparent_[i].emitter, stats);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // Only neighbours are joined, which preserves the far-to-near order. Two equal meshes, an
        // emitter and a third such mesh make a run of 2, the particles and a run of 1; offset
        // advances by 2 and 1, and not for the emitter.
        while (j < transparent_.size() && !transparent_[j].emitter && sameBatch(transparent_[i], transparent_[j]))
            ++j;
        drawMeshRun(transparent_, i, j - i, offset, true, stats);
        offset += j - i;
        i = j;
    }
    // Depth writes, blending and the sampler are put back, so that textures drawn later on unit 0
    // use their own filter and wrap settings.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

}  // namespace cw
