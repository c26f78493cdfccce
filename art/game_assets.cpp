#include "art/game_assets.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>

#include "art/fish_shape.h"
#include "art/image_recipe.h"
#include "art/mesh_parts.h"
#include "art/parallel_jobs.h"
#include "art/recipe.h"
#include "art/synth.h"
#include "art/text_raster.h"
#include "engine/core/content_loader.h"
#include "engine/render/mesh_detail.h"
#include "platform/font_file.h"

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
    // Directory iteration has no fixed order. Sorting makes the order in which assets are added,
    // and which failure is reported first, the same on each run.
    std::sort(paths.begin(), paths.end());
    static const std::set<std::string> known = {"meshes", "groups", "fish", "fishDefaults", "images",
                                                 "opGroups", "font", "clips", "notes"};
    std::vector<RecipeFile> files;
    for (const auto& path : paths) {
        RecipeFile file{"art/" + path.filename().string(), {}};
        file.json = readContentJson(path, file.name);
        const RecipeNode root = file.root();
        // A misspelt section stops the load here; otherwise its assets would just be absent, with
        // no message. A new kind of section has to be added to the known set above as well.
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

// Assets of one kind to make, each under its resource path.
template <class T>
struct AssetJobs {
    // paths[i] names what make[i] returns. add keeps the two lists the same length, and makeAll
    // relies on that when it pairs outcomes with paths.
    std::vector<std::string> paths;
    std::vector<std::function<T()>> make;
    void add(std::string path, std::function<T()> job) {
        paths.push_back(std::move(path));
        make.push_back(std::move(job));
    }
};

// Makes the assets side by side, then adds them in job order, so the resources come out as if made one
// after another; the first failure in that order is rethrown once the assets before it are added.
template <class T>
void makeAll(Resources& resources, void (Resources::*add)(std::string_view, T), const AssetJobs<T>& jobs) {
    std::vector<art::JobOutcome<T>> outcomes = art::runJobs(jobs.make);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i].error) std::rethrow_exception(outcomes[i].error);
        (resources.*add)(jobs.paths[i], std::move(*outcomes[i].value));
    }
}

// The coarse fish is the renderer's stand-in.
static_assert(standIns.size() == 1, "one coarser fish for each stand-in");
std::string fishMeshPath(const std::string& path, art::FishDetail detail) {
    return detail == art::FishDetail::full ? path : standInPath(path, standIns[0]);
}

void makeMeshes(Resources& resources, const std::vector<RecipeFile>& files) {
    std::vector<art::PartGroups> groups;  // per file, kept for the jobs
    // The mesh jobs keep references to elements of this vector. Reserving one place per file
    // prevents a reallocation in the loop below, which would leave the earlier jobs with dangling
    // references.
    groups.reserve(files.size());
    AssetJobs<MeshData> jobs;
    for (const RecipeFile& file : files) {
        const RecipeNode root = file.root();
        const art::PartGroups& fileGroups = groups.emplace_back(groupsOf(root));
        if (root.has("meshes"))
            for (const auto& [path, recipe] : root["meshes"].members())
                jobs.add(path,
                         [recipe = recipe, &fileGroups] {
                             return art::buildParts(recipe["parts"], fileGroups);
                         });
        if (root.has("fish")) {
            // Each fish job captures its own copy of the defaults, since this variable ends with
            // the loop pass while the jobs run later.
            const Json defaults = root.has("fishDefaults") ? root["fishDefaults"].json() : Json::object();
            // Every fish also gets its stand-ins for when it is small on screen.
            using art::FishDetail;
            for (const auto& [path, recipe] : root["fish"].members())
                for (const FishDetail detail : {FishDetail::full, FishDetail::coarse})
                    jobs.add(fishMeshPath(path, detail),
                             [defaults, recipe = recipe, &file, detail] {
                                 // The recipe is laid over the defaults as a JSON merge patch:
                                 // nested objects merge key by key, arrays are replaced whole, and
                                 // a null removes the default. With defaults {"a": 1, "b": 2} and
                                 // a recipe {"b": 3}, the shape is built from {"a": 1, "b": 3}.
                                 // Passing on the recipe's file name and path keeps error messages
                                 // pointing at the real entry.
                                 Json merged = defaults;
                                 merged.merge_patch(recipe.json());
                                 return art::fishShape(RecipeNode(merged, file.name, recipe.path()), detail);
                             });
        }
    }
    makeAll(resources, &Resources::addMesh, jobs);
}

void makeClips(Resources& resources, const std::vector<RecipeFile>& files) {
    AssetJobs<SoundClip> jobs;
    for (const RecipeFile& file : files) {
        const RecipeNode root = file.root();
        if (root.has("clips"))
            for (const auto& [path, recipe] : root["clips"].members())
                jobs.add(path, [recipe = recipe] { return art::buildClip(recipe); });
    }
    makeAll(resources, &Resources::addClip, jobs);
}

// Whether `ops` draw words, directly or through the file's op groups.
bool drawsWords(const RecipeNode& ops, const std::map<std::string, RecipeNode>& groups, int depth = 0) {
    for (const RecipeNode& op : ops.items()) {
        const std::string kind = op.text("op", "");
        if (kind == "text") return true;
        if (kind == "use" && depth < 8)
            if (const auto group = groups.find(op.text("ops", "")); group != groups.end() && drawsWords(group->second, groups, depth + 1))
                return true;
    }
    return false;
}

// What the pictures of one recipe file are drawn with: its font and its op groups.
struct PictureTools {
    std::unique_ptr<art::FontFace> font;
    std::map<std::string, RecipeNode> opGroups;

    PictureTools(const RecipeNode& root, const std::filesystem::path& contentDir) {
        if (root.has("font")) {
            try {
                const std::filesystem::path found = findFontFile(root.text("font"), contentDir);
                if (found.empty()) throw std::runtime_error("no font at all: install fonts-dejavu-core");
                font = std::make_unique<art::FontFace>(found);
            } catch (const std::runtime_error& e) {
                root.fail(e.what(), "font");
            }
        }
        if (root.has("opGroups"))
            for (const auto& [name, ops] : root["opGroups"].members()) opGroups.emplace(name, ops);
    }
    art::ImageContext context(const Resources& resources, const TextCatalogue* words) const {
        return {resources, font.get(), words, opGroups};
    }
};

// The pictures of one file, side by side; they read the meshes, which are all made by then. With
// `onlyWithWords`, only the pictures that draw words are made (again), each at the size it has now
// (a picture shown larger than it was made has been drawn again larger, see RecipePictures).
void makeImages(Resources& resources, const RecipeFile& file, const std::filesystem::path& contentDir,
                const TextCatalogue* words, bool onlyWithWords) {
    const RecipeNode root = file.root();
    if (!root.has("images")) return;
    const PictureTools tools(root, contentDir);
    const art::ImageContext context = tools.context(resources, words);
    AssetJobs<ImageData> jobs;
    for (const auto& [path, recipe] : root["images"].members()) {
        if (onlyWithWords && !drawsWords(recipe["ops"], context.opGroups)) continue;
        const ImageData* now = resources.findImage(path);
        const Vec2 scale = now && !now->empty() ? Vec2(float(now->width), float(now->height)) / art::imageSize(recipe)
                                                : Vec2(1.0f);
        jobs.add(path, [recipe = recipe, &context, scale] { return art::buildImage(recipe, context, scale); });
    }
    makeAll(resources, &Resources::addImage, jobs);
}

// Draws the recipes' pictures again larger, for a picture shown larger than it was made. Each is drawn
// at a whole number of eighths of its size along each axis, the least that covers the size asked for,
// so a window that grows a little at a time gets a new picture now and then, not every frame. Words
// are drawn in the language `words` speaks at the time.
class RecipePictures : public PictureMaker {
public:
    RecipePictures(std::vector<RecipeFile> files, std::filesystem::path contentDir, const TextCatalogue* words)
        : files_(std::move(files)), contentDir_(std::move(contentDir)), words_(words), tools_(files_.size()) {
        for (std::size_t i = 0; i < files_.size(); ++i) {
            const RecipeNode root = files_[i].root();
            if (root.has("images"))
                for (const auto& [path, recipe] : root["images"].members())
                    recipes_.insert_or_assign(Resources::key(path), Recipe{i, recipe});
        }
    }

    bool makes(std::string_view path) const override { return recipes_.count(Resources::key(path)) > 0; }

    void remake(Resources& resources, const std::vector<PictureRequest>& requests) const override {
        std::vector<art::ImageContext> contexts;
        contexts.reserve(requests.size());  // the jobs keep pointers into it
        AssetJobs<ImageData> jobs;
        for (const PictureRequest& request : requests) {
            const auto found = recipes_.find(Resources::key(request.path));
            if (found == recipes_.end()) continue;
            const Recipe& recipe = found->second;
            const Vec2 size = art::imageSize(recipe.node);
            const Vec2 wanted(float(request.width), float(request.height));
            const Vec2 scale = glm::max(Vec2(1.0f), glm::ceil(wanted / size * 8.0f - 0.001f) / 8.0f);
            const art::ImageContext& context = contexts.emplace_back(toolsOf(recipe.file).context(resources, words_));
            jobs.add(request.path, [node = recipe.node, &context, scale] { return art::buildImage(node, context, scale); });
        }
        makeAll(resources, &Resources::addImage, jobs);
    }

private:
    struct Recipe {
        std::size_t file;
        RecipeNode node;
    };
    const PictureTools& toolsOf(std::size_t file) const {
        if (!tools_[file]) tools_[file] = std::make_unique<PictureTools>(files_[file].root(), contentDir_);
        return *tools_[file];
    }

    std::vector<RecipeFile> files_;  // the recipes' text, which the nodes point into
    std::filesystem::path contentDir_;
    const TextCatalogue* words_;
    std::unordered_map<std::string, Recipe> recipes_;
    mutable std::vector<std::unique_ptr<PictureTools>> tools_;  // by file, made when first needed
};
}  // namespace

void makeGameAssets(Resources& resources, const std::filesystem::path& contentDir, const TextCatalogue* words) {
    std::vector<RecipeFile> files = readRecipes(contentDir);
    makeMeshes(resources, files);
    makeClips(resources, files);
    for (const RecipeFile& file : files) makeImages(resources, file, contentDir, words, false);
    resources.setPictureMaker(std::make_shared<RecipePictures>(std::move(files), contentDir, words));
}

void repaintWords(Resources& resources, const std::filesystem::path& contentDir, const TextCatalogue& words) {
    for (const RecipeFile& file : readRecipes(contentDir)) makeImages(resources, file, contentDir, &words, true);
}

}  // namespace cw
