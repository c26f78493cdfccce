/*
 * Turns JSON content files into object trees, for scenes and for templates. Both paths read a
 * file, then hand each description to buildObject, which makes the object, its components through
 * the registry and its children by recursion. Scene lists and child lists first pass through
 * expandObjects, which replaces includes by the objects they name; templates are first merged with
 * the template they are \"like\". Problems found in content are thrown as ContentError, with file,
 * object path and field added as the error travels outwards.
 */
#include "engine/core/content_loader.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/file_read.h"

#include "engine/core/resources.h"
#include "engine/core/scene.h"

namespace cw {
namespace {

// Bounds both include nesting and \"like\" chains, so a cycle in either ends in an error and not
// in endless recursion.
constexpr int maxIncludeDepth = 8;

std::string place(const std::string& file, const std::string& object) {
    return file + ": object '" + object + "'";
}

// Overlays `over` on `base`: keys of `over` win, except "components", which merge by "type".
Json overlay(Json base, const Json& over) {
    for (const auto& [key, value] : over.items()) {
        // Dropping \"like\" matters because buildObject rejects keys it does not know.
        if (key == "like") continue;
        if (key == "components" && base.contains("components") && value.is_array() &&
            base["components"].is_array()) {
            Json& components = base["components"];
            for (const auto& c : value) {
                bool merged = false;
                for (auto& existing : components) {
                    if (existing.value("type", "") == c.value("type", "") && c.is_object()) {
                        // The merge is one level deep: a base Body with mass 1 and radius 2,
                        // overlaid by a Body with mass 5, keeps radius 2, while a nested value is
                        // replaced whole. Only the first component of the type is changed.
                        for (const auto& [k, v] : c.items()) existing[k] = v;
                        merged = true;
                        break;
                    }
                }
                if (!merged) components.push_back(c);
            }
        } else {
            // This covers \"children\" too: a template that lists its own replaces the base's list
            // and does not extend it.
            base[key] = value;
        }
    }
    return base;
}

}  // namespace

ContentLoader::ContentLoader(const ComponentRegistry& registry, std::filesystem::path contentDir)
    : registry_(registry), contentDir_(std::move(contentDir)) {}

Json readContentJson(const std::filesystem::path& path, const std::string& shownName) {
    std::string problem;
    const std::optional<std::vector<std::uint8_t>> bytes =
        readRegularFile(path, maxContentFileBytes, &problem);
    if (!bytes) throw ContentError(shownName + ": cannot be read (" + path.string() + " " + problem + ")");
    // The parser's exceptions are turned into ContentError so callers meet one error type that
    // names the file.
    try {
        return Json::parse(*bytes);
    } catch (const Json::exception& e) {
        throw ContentError(shownName + ": not valid JSON: " + e.what());
    }
}

Json ContentLoader::readFile(const std::string& file) const {
    // Joined to the content folder, an empty name would point at the folder itself.
    if (file.empty()) throw ContentError("a file name is empty (in " + contentDir_.string() + ")");
    return readContentJson(contentDir_ / file, file);
}

// Flattens a list depth first, keeping its order: A, an include holding C and D, then B comes out
// as A, C, D, B. Each entry is paired with the file it was written in, so later errors name that
// file and not the including one.
void ContentLoader::expandObjects(const Json& list, const std::string& file, const std::string& where,
                                  std::vector<std::pair<Json, std::string>>& out, int depth) const {
    if (!list.is_array()) throw ContentError(file + ": " + where + " must be a list of objects");
    for (const auto& entry : list) {
        if (entry.is_object() && entry.contains("include")) {
            if (!entry["include"].is_string()) throw ContentError(file + ": \"include\" must be a file name");
            // The outermost list has depth 0, so eight nested includes pass and the ninth is
            // refused.
            if (depth >= maxIncludeDepth) throw ContentError(file + ": includes nest too deep");
            const std::string included = entry["include"].get<std::string>();
            if (included.empty()) throw ContentError(file + ": \"include\" names no file");
            const Json inner = readFile(included);
            if (!inner.contains("objects")) throw ContentError(included + ": needs an \"objects\" list");
            expandObjects(inner["objects"], included, "\"objects\"", out, depth + 1);
        } else {
            // Entries that are not objects pass through here as well; buildObject rejects them.
            out.emplace_back(entry, file);
        }
    }
}

// Builds one object with its whole subtree, not yet attached to a scene. The path grows with each
// level (\"Menu\", then \"Menu/Title\") and serves the error messages only. On a throw the partly
// built tree is freed by its unique_ptr.
std::unique_ptr<GameObject> ContentLoader::buildObject(const Json& d, const std::string& file,
                                                       const std::string& parentPath) const {
    if (!d.is_object()) throw ContentError(file + ": under '" + parentPath + "': an object must be a JSON object");
    if (!d.contains("name") || !d["name"].is_string())
        throw ContentError(file + ": under '" + parentPath + "': an object needs a \"name\" text");
    const std::string name = d["name"].get<std::string>();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    auto object = std::make_unique<GameObject>(name);
    try {
        for (const auto& [key, value] : d.items()) {
            // The name is already read, and the other two are handled after this loop.
            if (key == "name" || key == "components" || key == "children") continue;
            try {
                if (key == "tag") {
                    std::string tag;
                    readJson(value, tag);
                    object->setTag(tag);
                } else if (key == "active") {
                    bool active = true;
                    readJson(value, active);
                    object->setActive(active);
                } else if (key == "position") {
                    Vec3 p;
                    readJson(value, p);
                    object->setLocalPosition(p);
                } else if (key == "euler") {
                    Vec3 e;
                    readJson(value, e);
                    object->setLocalEuler(e);
                } else if (key == "scale") {
                    Vec3 s;
                    readJson(value, s);
                    object->setLocalScale(s);
                } else {
                    // A misspelt key is therefore an error, not silently ignored; the catch just
                    // below adds its name.
                    throw ContentError("no such field");
                }
            } catch (const ContentError& e) {
                throw ContentError("field '" + key + "': " + e.what());
            }
        }
        if (d.contains("components")) {
            if (!d["components"].is_array()) throw ContentError("field 'components': expected a list");
            for (const auto& c : d["components"]) object->addComponent(registry_.create(c));
        }
    } catch (const ContentError& e) {
        throw ContentError(place(file, path) + ": " + e.what());
    }
    // Children are built outside the try above because their errors already carry their own file
    // and path; catching them there would put every ancestor's place in front as well.
    if (d.contains("children")) {
        std::vector<std::pair<Json, std::string>> children;
        expandObjects(d["children"], file, "field 'children' of '" + path + "'", children, 0);
        for (const auto& [child, childFile] : children) object->addChild(buildObject(child, childFile, path));
    }
    return object;
}

void ContentLoader::loadScene(Scene& scene, const std::string& file) const {
    const Json root = readFile(file);
    if (!root.is_object() || !root.contains("objects")) throw ContentError(file + ": needs an \"objects\" list");
    std::vector<std::pair<Json, std::string>> entries;
    expandObjects(root["objects"], file, "\"objects\"", entries, 0);
    // Everything is built before anything joins the scene.
    std::vector<std::unique_ptr<GameObject>> trees;
    // A faulty entry throws here, while the scene is still untouched.
    for (const auto& [entry, entryFile] : entries) trees.push_back(buildObject(entry, entryFile, ""));
    std::vector<GameObject*> added;
    // Adopting moves ownership to the scene, so plain pointers are kept for the second pass.
    for (auto& t : trees) added.push_back(&scene.adopt(std::move(t)));
    // A separate pass, so that every tree of the file is in the scene before the first behaviours
    // are created.
    for (GameObject* o : added) scene.createBehaviours(*o);
}

void ContentLoader::loadTemplates(Resources& resources) const {
    const std::filesystem::path dir = contentDir_ / "templates";
    if (!std::filesystem::is_directory(dir)) throw ContentError("templates/: folder missing in " + contentDir_.string());
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes a duplicate get reported against the
    // same file on each run.
    std::sort(files.begin(), files.end());

    // All template descriptions first, so "like" may name a template of any file.
    std::map<std::string, std::pair<Json, std::string>> described;
    for (const auto& path : files) {
        const std::string file = std::filesystem::relative(path, contentDir_).generic_string();
        const Json root = readFile(file);
        if (!root.is_object() || !root.contains("templates") || !root["templates"].is_object())
            throw ContentError(file + ": needs a \"templates\" object");
        for (const auto& [key, value] : root["templates"].items()) {
            // Names are compared in the form Resources::key gives them, which \"like\" references
            // are put through too.
            if (described.count(Resources::key(key))) throw ContentError(file + ": template '" + key + "' defined twice");
            described[Resources::key(key)] = {value, file};
        }
    }
    // A template that starts from another is the other's description with its own fields laid over.
    std::function<Json(const std::string&, int)> resolve = [&](const std::string& key, int depth) -> Json {
        // at() finds the key, since callers pass either a key of the map or a base that was just
        // checked.
        const auto& [d, file] = described.at(key);
        if (!d.is_object() || !d.contains("like")) return d;
        if (!d["like"].is_string()) throw ContentError(file + ": template '" + key + "': \"like\" must be a path");
        const std::string base = Resources::key(d["like"].get<std::string>());
        if (!described.count(base)) throw ContentError(file + ": template '" + key + "': \"like\" names no template");
        if (depth > maxIncludeDepth) throw ContentError(file + ": template '" + key + "': \"like\" loops");
        // The base is resolved first, so the nearest description wins: for A like B like C, B is
        // laid over C and then A over the result.
        return overlay(resolve(base, depth + 1), d);
    };
    // Errors name the file of the template being built, even when the faulty field was inherited
    // from a base in another file.
    for (const auto& [key, entry] : described) resources.addTemplate(key, buildObject(resolve(key, 0), entry.second, ""));
}

// Picks the folder in order of precedence: a non-empty environment variable, then the installed
// folder if that build option is set, then the path fixed at build time.
std::filesystem::path defaultContentDir() {
    if (const char* env = std::getenv("CORALWICK_CONTENT"); env && *env) return env;
#ifdef CORALWICK_INSTALLED_CONTENT
    // An installed game (bin/coralwick beside share/coralwick/content) must not need its source tree.
    std::error_code ec;
    // The link gives the running binary's real location, so the result does not depend on the
    // working directory. The error-code forms keep a failed lookup from throwing, and the fallback
    // below is used.
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed = (binary.parent_path() / CORALWICK_INSTALLED_CONTENT).lexically_normal();
        // The folder counts only if it holds templates, which loadTemplates requires.
        if (std::filesystem::is_directory(installed / "templates", ec)) return installed;
    }
#endif
    return CORALWICK_CONTENT_DIR;
}

}  // namespace cw
