#include "art/game_assets.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

#include "art/fish_shape.h"
#include "art/image_recipe.h"
#include "art/mesh_parts.h"
#include "art/recipe.h"
#include "art/synth.h"
#include "art/text_raster.h"

namespace cw {
namespace {
using art::RecipeNode;

struct RecipeFile {
    std::string name;  // "art/fish.json"
    Json json;
    RecipeNode root() const { return RecipeNode(json, name, ""); }
};

std::vector<RecipeFile> readRecipes(const std::filesystem::path& contentDir) {
    const std::filesystem::path dir = contentDir / "art";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) throw ContentError("art: no recipe folder at " + dir.string());
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".json") paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    static const std::set<std::string> known = {"meshes", "groups", "fish", "fishDefaults", "images",
                                                 "opGroups", "font", "clips", "notes"};
    std::vector<RecipeFile> files;
    for (const auto& path : paths) {
        RecipeFile file{"art/" + path.filename().string(), {}};
        std::ifstream in(path);
        if (!in) throw ContentError(file.name + ": cannot be read");
        try {
            file.json = Json::parse(in);
        } catch (const Json::parse_error& e) {
            throw ContentError(file.name + ": not valid JSON (" + e.what() + ")");
        }
        const RecipeNode root = file.root();
        for (const auto& [key, value] : root.members())
            if (!known.count(key)) root.fail("unknown section '" + key + "'", key);
        files.push_back(std::move(file));
    }
    return files;
}

art::PartGroups groupsOf(const RecipeNode& root) {
    art::PartGroups groups;
    if (root.has("groups"))
        for (const auto& [name, parts] : root["groups"].members()) groups.emplace(name, parts);
    return groups;
}

void makeMeshes(Resources& resources, const RecipeFile& file) {
    const RecipeNode root = file.root();
    const art::PartGroups groups = groupsOf(root);
    if (root.has("meshes"))
        for (const auto& [path, recipe] : root["meshes"].members())
            resources.addMesh(path, art::buildParts(recipe["parts"], groups));
    if (root.has("fish")) {
        const Json defaults = root.has("fishDefaults") ? root["fishDefaults"].json() : Json::object();
        for (const auto& [path, recipe] : root["fish"].members()) {
            Json merged = defaults;
            merged.merge_patch(recipe.json());
            resources.addMesh(path, art::fishShape(RecipeNode(merged, file.name, recipe.path())));
        }
    }
}

void makeClips(Resources& resources, const RecipeFile& file) {
    const RecipeNode root = file.root();
    if (root.has("clips"))
        for (const auto& [path, recipe] : root["clips"].members()) resources.addClip(path, art::buildClip(recipe));
}

void makeImages(Resources& resources, const RecipeFile& file) {
    const RecipeNode root = file.root();
    if (!root.has("images")) return;
    std::unique_ptr<art::FontFace> font;
    if (root.has("font")) {
        try {
            font = std::make_unique<art::FontFace>(root.text("font"));
        } catch (const std::runtime_error& e) {
            root.fail(e.what(), "font");
        }
    }
    art::ImageContext context{resources, font.get(), {}};
    if (root.has("opGroups"))
        for (const auto& [name, ops] : root["opGroups"].members()) context.opGroups.emplace(name, ops);
    for (const auto& [path, recipe] : root["images"].members()) resources.addImage(path, art::buildImage(recipe, context));
}
}  // namespace

void makeGameAssets(Resources& resources, const std::filesystem::path& contentDir) {
    const std::vector<RecipeFile> files = readRecipes(contentDir);
    for (const RecipeFile& file : files) makeMeshes(resources, file);
    for (const RecipeFile& file : files) makeClips(resources, file);
    for (const RecipeFile& file : files) makeImages(resources, file);
}

}  // namespace cw
