/*
 * Stores resources in one hash map per type and passes paths through key() on both adding and
 * finding, so differently written forms of a path meet at one entry. The maps own what is added,
 * and the finders lend pointers into them, or null for an unknown path.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <cctype>

namespace cw {
namespace {
// The pointer stays good while other paths are added, because an unordered map does not move its
// elements when it grows.
template <class Map>
auto* findIn(const Map& map, std::string_view path) {
    auto it = map.find(Resources::key(path));
    return it == map.end() ? nullptr : &it->second;
}
template <class Map>
std::vector<std::string> keysOf(const Map& map) {
    std::vector<std::string> keys;
    keys.reserve(map.size());
    for (const auto& [k, v] : map) keys.push_back(k);
    // A hash map has no useful order, so sorting makes the listing the same from run to run.
    std::sort(keys.begin(), keys.end());
    return keys;
}
}  // namespace

std::string Resources::key(std::string_view path) {
    std::string k(path);
    for (char& c : k) {
        // tolower is undefined for negative values, which a plain char can hold, hence the
        // unsigned cast. "Goods\Fish" becomes "goods/fish".
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '\\') c = '/';
    }
    return k;
}

void Resources::addTemplate(std::string_view path, std::unique_ptr<GameObject> root) {
    // Replacing a template destroys the old tree, so pointers to it from findTemplate end here.
    templates_[key(path)] = std::move(root);
}
const GameObject* Resources::findTemplate(std::string_view path) const {
    auto* found = findIn(templates_, path);
    return found ? found->get() : nullptr;
}

void Resources::addImage(std::string_view path, ImageData image) { images_[key(path)] = std::move(image); }
const ImageData* Resources::findImage(std::string_view path) const { return findIn(images_, path); }

void Resources::addMesh(std::string_view path, MeshData mesh) {
    // Meshes are built by appending parts: what the vectors grew beyond their size is given back.
    mesh.vertices.shrink_to_fit();
    mesh.indices.shrink_to_fit();
    meshes_[key(path)] = std::move(mesh);
}
const MeshData* Resources::findMesh(std::string_view path) const { return findIn(meshes_, path); }

void Resources::addClip(std::string_view path, SoundClip clip) { clips_[key(path)] = std::move(clip); }
const SoundClip* Resources::findClip(std::string_view path) const { return findIn(clips_, path); }

std::vector<std::string> Resources::templatePaths() const { return keysOf(templates_); }
std::vector<std::string> Resources::imagePaths() const { return keysOf(images_); }
std::vector<std::string> Resources::meshPaths() const { return keysOf(meshes_); }
std::vector<std::string> Resources::clipPaths() const { return keysOf(clips_); }

}  // namespace cw
