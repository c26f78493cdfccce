#pragma once
// Read access to one node of an art recipe (a JSON file under content/art). Every accessor that meets a
// missing or ill-typed value throws cw::ContentError naming the file and the field path
// ("art/fish.json: fish/fish7.length: expected a number"), so whoever edits a recipe can fix it at once.
// A node refers into the JSON document it came from; the document must outlive it.
#include <string>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace cw::art {

class RecipeNode {
public:
    RecipeNode(const Json& json, std::string file, std::string path);

    bool has(const std::string& key) const;
    RecipeNode operator[](const std::string& key) const;  // required member
    std::vector<RecipeNode> items() const;                // elements of an array
    std::vector<std::pair<std::string, RecipeNode>> members() const;  // members of an object, in file order

    float number(const std::string& key) const;
    float number(const std::string& key, float fallback) const;
    int integer(const std::string& key, int fallback) const;
    // A whole number from 0 to maxCount: how many of something a recipe makes (rings, slices, dots,
    // cells), bounded so that no recipe can ask for more memory or time than a game has.
    int count(const std::string& key, int fallback) const;
    static constexpr int maxCount = 1000;
    bool flag(const std::string& key, bool fallback) const;
    std::string text(const std::string& key) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    Vec2 vec2(const std::string& key, Vec2 fallback) const;
    // [x, y, z] or one number for all three.
    Vec3 vec3(const std::string& key, Vec3 fallback) const;
    // "#rrggbb" or "#rrggbbaa".
    Vec4 color(const std::string& key) const;
    Vec4 color(const std::string& key, Vec4 fallback) const;
    std::vector<Vec2> points(const std::string& key) const;  // [[x, y], ...]
    std::vector<float> numbers(const std::string& key) const;

    // This node's own value read as a number, a colour or a point.
    float asNumber() const;
    Vec4 asColor() const;
    Vec2 asVec2() const;

    const Json& json() const { return *json_; }
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    // Throws a ContentError about this node (or its member `key`).
    [[noreturn]] void fail(const std::string& why, const std::string& key = {}) const;

private:
    const Json* json_;
    std::string file_;
    std::string path_;
};

// Parses "#rrggbb" / "#rrggbbaa"; returns false when the text is not such a colour.
bool parseColor(const std::string& text, Vec4& out);

}  // namespace cw::art
