#pragma once
// Templates, pictures, meshes and sound clips by resource path. Look-ups ignore letter case
// ("goods/jellyFish" finds the template stored as "goods/jellyfish"). A later add under the same
// path replaces the earlier one. The font file of the widgets' texts is kept here too.
#include <filesystem>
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

    // The font file the widgets' texts are drawn with (found by the platform); empty until set.
    const std::filesystem::path& fontFile() const { return fontFile_; }
    void setFontFile(std::filesystem::path file) { fontFile_ = std::move(file); }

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
    std::filesystem::path fontFile_;
};

}  // namespace cw
