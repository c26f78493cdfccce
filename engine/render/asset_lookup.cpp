#include "engine/render/asset_lookup.h"

#include "engine/core/resources.h"
#include "engine/render/mesh_detail.h"

namespace cw {

const AssetLookup::Mesh* AssetLookup::mesh(const std::string& path) {
    if (auto it = meshes_.find(path); it != meshes_.end()) return &it->second;
    const MeshData* fine = resources_.findMesh(path);
    if (!fine) return nullptr;
    const MeshData* coarse = resources_.findMesh(coarseMeshPath(path));
    return &meshes_.emplace(path, Mesh{fine, coarse && !coarse->empty() ? coarse : nullptr}).first->second;
}

const ImageData* AssetLookup::image(const std::string& path) {
    if (auto it = images_.find(path); it != images_.end()) return it->second;
    const ImageData* image = resources_.findImage(path);
    if (image) images_.emplace(path, image);
    return image;
}

}  // namespace cw
