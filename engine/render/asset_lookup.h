#pragma once
// The scene pass's look-ups of meshes and pictures by the resource paths written on the components,
// remembered per path, so that drawing a frame does not turn every object's paths into resource keys
// (lower-casing and allocating) again.
// - A path that names an asset is remembered for the lookup's life. Resources keeps an asset at one
//   address when it is replaced under the same path, so the remembered address stays the asset's.
// - A path that names nothing is looked up again next time (the asset may be added later).
// - A mesh's stand-ins (mesh_detail.h) are looked up once, together with the mesh.
// `resources` must outlive the lookup.
#include <string>
#include <unordered_map>

#include "engine/core/assets.h"
#include "engine/render/mesh_detail.h"

namespace cw {

class Resources;

class AssetLookup {
public:
    struct Mesh {
        const MeshData* fine = nullptr;
        std::array<const MeshData*, standIns.size()> coarser{};  // as in `standIns`; nullptr: none
    };

    explicit AssetLookup(const Resources& resources) : resources_(resources) {}

    // nullptr when `path` names no mesh.
    const Mesh* mesh(const std::string& path);
    // nullptr when `path` names no picture.
    const ImageData* image(const std::string& path);

private:
    const Resources& resources_;
    std::unordered_map<std::string, Mesh> meshes_;
    std::unordered_map<std::string, const ImageData*> images_;
};

}  // namespace cw
