/*
 * Answers a path from its map when it can, and asks Resources on the first look-up or after a
 * miss.
 */
#include "engine/render/asset_lookup.h"

#include "engine/core/resources.h"

namespace cw {

const AssetLookup::Mesh* AssetLookup::mesh(const std::string& path) {
    if (auto it = meshes_.find(path); it != meshes_.end()) return &it->second;
    const MeshData* fine = resources_.findMesh(path);
    if (!fine) return nullptr;
    Mesh mesh{fine, {}};
    for (std::size_t i = 0; i < standIns.size(); ++i) {
        const MeshData* standIn = resources_.findMesh(standInPath(path, standIns[i]));
        mesh.coarser[i] = standIn && !standIn->empty() ? standIn : nullptr;
    }
    // Adding to an unordered_map leaves its elements where they are, so the address returned here
    // stays valid as further paths are remembered.
    return &meshes_.emplace(path, mesh).first->second;
}

const ImageData* AssetLookup::image(const std::string& path) {
    if (auto it = images_.find(path); it != images_.end()) return it->second;
    const ImageData* image = resources_.findImage(path);
    if (image) images_.emplace(path, image);
    return image;
}

}  // namespace cw
