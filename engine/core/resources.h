#pragma once
// Templates, pictures, meshes and sound clips by resource path. Look-ups ignore letter case
// ("goods/jellyFish" finds the template stored as "goods/jellyfish"). A later add under the same
// path replaces the earlier one.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"

namespace cw {

class Resources {
public:
    void addTemplate(std::string_view path, std::unique_ptr<GameObject> root);
    const GameObject* findTemplate(std::string_view path) const;

    void addImage(std::string_view path, ImageData image);
    const ImageData* findImage(std::string_view path) const;

    void addMesh(std::string_view path, MeshData mesh);
    const MeshData* findMesh(std::string_view path) const;

    void addClip(std::string_view path, SoundClip clip);
    const SoundClip* findClip(std::string_view path) const;

    std::vector<std::string> templatePaths() const;
    std::vector<std::string> imagePaths() const;
    std::vector<std::string> meshPaths() const;
    std::vector<std::string> clipPaths() const;

    // Resource paths as stored: lower case, forward slashes.
    static std::string key(std::string_view path);

private:
    std::unordered_map<std::string, std::unique_ptr<GameObject>> templates_;
    std::unordered_map<std::string, ImageData> images_;
    std::unordered_map<std::string, MeshData> meshes_;
    std::unordered_map<std::string, SoundClip> clips_;
};

}  // namespace cw
