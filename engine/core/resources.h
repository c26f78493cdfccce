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

class Resources;

// A picture wanted at least `width` x `height` pixels (the size it is shown at).
struct PictureRequest {
    std::string path;
    int width = 0, height = 0;
};

// Whoever made the pictures, asked to draw some of them again larger: the art's recipes draw a picture
// at any size, so one shown larger than it was made is drawn again at the size it is shown at.
class PictureMaker {
public:
    virtual ~PictureMaker() = default;
    // Whether the picture at `path` is one it can draw again.
    virtual bool makes(std::string_view path) const = 0;
    // Draws each requested picture again, at least as large as asked, and adds it to `resources`
    // under its path (replacing the one there). Returns when all are added.
    virtual void remake(Resources& resources, const std::vector<PictureRequest>& requests) const = 0;
};

class Resources {
public:
    void addTemplate(std::string_view path, std::unique_ptr<GameObject> root);
    const GameObject* findTemplate(std::string_view path) const;

    void addImage(std::string_view path, ImageData image);
    const ImageData* findImage(std::string_view path) const;
    // The maker of pictures that can be drawn again larger (none: none can).
    void setPictureMaker(std::shared_ptr<const PictureMaker> maker) { pictureMaker_ = std::move(maker); }
    const PictureMaker* pictureMaker() const { return pictureMaker_.get(); }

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
    std::shared_ptr<const PictureMaker> pictureMaker_;
};

}  // namespace cw
