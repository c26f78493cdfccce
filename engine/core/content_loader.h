#pragma once
// Builds object trees from the JSON files under the content folder.
//
// An object: {"name": "Player", "tag": "Player", "active": true, "position": [x, y, z],
//             "euler": [x, y, z], "scale": [x, y, z] or s, "components": [{"type": ..., fields}],
//             "children": [objects]}
// In any list of objects, {"include": "path/file.json"} stands for the objects of that file's
// "objects" list. A scene file is {"objects": [...]}; a template file is
// {"templates": {"resource/path": object, ...}}, where an object may start from another template
// with "like": "other/path" (its fields overlay the other's, components merge by type).
// A bad file is refused with a ContentError naming the file, the object and the field; nothing of a
// refused scene is added, so the game never starts half-built.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace cw {

class Scene;
class Resources;

class ContentLoader {
public:
    ContentLoader(const ComponentRegistry& registry, std::filesystem::path contentDir);

    // Reads a scene file (relative to the content folder), adds its objects to the scene, then runs
    // the creation step of their behaviours.
    void loadScene(Scene& scene, const std::string& file) const;

    // Reads every template file under "templates/" into the resources.
    void loadTemplates(Resources& resources) const;

    // Builds one object tree from its JSON description (exposed for tests and tools).
    std::unique_ptr<GameObject> buildObject(const Json& description, const std::string& file,
                                            const std::string& parentPath) const;

    const std::filesystem::path& contentDir() const { return contentDir_; }

private:
    Json readFile(const std::string& file) const;
    void expandObjects(const Json& list, const std::string& file, const std::string& where,
                       std::vector<std::pair<Json, std::string>>& out, int depth) const;

    const ComponentRegistry& registry_;
    std::filesystem::path contentDir_;
};

// The largest content file (scene, templates, art recipe) the game reads.
inline constexpr std::size_t maxContentFileBytes = 4 << 20;

// Reads and parses one content file. Throws ContentError naming `shownName` when it is not a regular
// file (a folder, a FIFO, a device), is larger than maxContentFileBytes, cannot be read or is not JSON.
Json readContentJson(const std::filesystem::path& path, const std::string& shownName);

// The content folder: CORALWICK_CONTENT env variable, else next to the installed binary's data,
// else the source tree's content folder.
std::filesystem::path defaultContentDir();

}  // namespace cw
