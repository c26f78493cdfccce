/*
 * Reads typed values out of a parsed JSON document and checks each one on the way. A RecipeNode
 * pairs a pointer to one JSON value with the file name and the path that led there; operator[],
 * items and members step down and extend that path, and the readers convert the value they reach.
 * A failed check ends in fail, which throws, so the code after a check relies on the type just
 * tested. A fallback stands in for an absent key, not for a value of the wrong type, which still
 * throws.
 */
#include "art/recipe.h"

#include <cstdlib>

namespace cw::art {

// Keeps the address of json, not a copy. Pass a value that lives inside the document: a temporary
// would bind here too and leave json_ dangling.
RecipeNode::RecipeNode(const Json& json, std::string file, std::string path)
    : json_(&json), file_(std::move(file)), path_(std::move(path)) {}

void RecipeNode::fail(const std::string& why, const std::string& key) const {
    std::string where = path_;
    // The dot goes in only between two names: path "fish" with key "size" gives "fish.size", while
    // an empty path gives just "size".
    if (!key.empty()) where += (where.empty() ? "" : ".") + key;
    throw ContentError(file_ + ": " + (where.empty() ? std::string("top level") : where) + ": " + why);
}

// False for a list, number or text as well as for an absent key, so on such a node a keyed reader
// returns its fallback and operator[] reports the key as missing.
bool RecipeNode::has(const std::string& key) const { return json_->is_object() && json_->contains(key); }

RecipeNode RecipeNode::operator[](const std::string& key) const {
    if (!has(key)) fail("missing", key);
    return RecipeNode(json_->at(key), file_, path_.empty() ? key : path_ + "." + key);
}

std::vector<RecipeNode> RecipeNode::items() const {
    if (!json_->is_array()) fail("expected a list");
    std::vector<RecipeNode> out;
    for (std::size_t i = 0; i < json_->size(); ++i)
        out.emplace_back((*json_)[i], file_, path_ + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<std::pair<std::string, RecipeNode>> RecipeNode::members() const {
    if (!json_->is_object()) fail("expected an object");
    std::vector<std::pair<std::string, RecipeNode>> out;
    // Here items() is the JSON library's own, not the method above. Members are joined with "/"
    // where operator[] uses ".", so an error path shows which names were iterated and which were
    // asked for by name.
    for (const auto& [key, value] : json_->items())
        out.emplace_back(key, RecipeNode(value, file_, path_.empty() ? key : path_ + "/" + key));
    return out;
}

float RecipeNode::asNumber() const {
    if (!json_->is_number()) fail("expected a number");
    return json_->get<float>();
}

float RecipeNode::number(const std::string& key) const { return (*this)[key].asNumber(); }
float RecipeNode::number(const std::string& key, float fallback) const {
    return has(key) ? number(key) : fallback;
}
int RecipeNode::integer(const std::string& key, int fallback) const {
    if (!has(key)) return fallback;
    const Json& v = json_->at(key);
    // A number written as 3.0 is stored as floating point and is refused here, though its value is
    // whole.
    if (!v.is_number_integer()) fail("expected a whole number", key);
    return v.get<int>();
}
int RecipeNode::count(const std::string& key, int fallback) const {
    // The fallback passes through the same range check, so a default outside 0 to maxCount throws
    // too.
    const int value = integer(key, fallback);
    if (value < 0 || value > maxCount)
        fail("expected a whole number from 0 to " + std::to_string(maxCount), key);
    return value;
}
bool RecipeNode::flag(const std::string& key, bool fallback) const {
    if (!has(key)) return fallback;
    const Json& v = json_->at(key);
    if (!v.is_boolean()) fail("expected true or false", key);
    return v.get<bool>();
}
std::string RecipeNode::text(const std::string& key) const {
    RecipeNode n = (*this)[key];
    if (!n.json().is_string()) fail("expected a text", key);
    return n.json().get<std::string>();
}
std::string RecipeNode::text(const std::string& key, const std::string& fallback) const {
    return has(key) ? text(key) : fallback;
}

Vec2 RecipeNode::asVec2() const {
    // The order matters: the size is tested before elements 0 and 1 are touched, and both types
    // before the conversion.
    if (!json_->is_array() || json_->size() != 2 || !(*json_)[0].is_number() || !(*json_)[1].is_number())
        fail("expected [x, y]");
    return {(*json_)[0].get<float>(), (*json_)[1].get<float>()};
}
Vec2 RecipeNode::vec2(const std::string& key, Vec2 fallback) const {
    return has(key) ? (*this)[key].asVec2() : fallback;
}
Vec3 RecipeNode::vec3(const std::string& key, Vec3 fallback) const {
    if (!has(key)) return fallback;
    const Json& v = json_->at(key);
    if (v.is_number()) return Vec3(v.get<float>());
    if (!v.is_array() || v.size() != 3) fail("expected [x, y, z] or a number", key);
    Vec3 out;
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number()) fail("expected [x, y, z] or a number", key);
        out[i] = v[i].get<float>();
    }
    return out;
}

// Each pair of hex digits becomes one channel divided by 255, and alpha stays 1 when there is no
// fourth pair: "#ff8000" gives 1, 0.502, 0, 1. out is written only on success.
bool parseColor(const std::string& text, Vec4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        char digits[3] = {text[i], text[i + 1], 0};
        char* end = nullptr;
        long v = std::strtol(digits, &end, 16);
        // strtol stops at the first character it can't use, so the pair "5g" leaves end one short
        // and the text is rejected.
        if (end != digits + 2) return false;
        c[k] = float(v) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

Vec4 RecipeNode::asColor() const {
    Vec4 c;
    // The type test comes first because get<std::string> on another type would throw the JSON
    // library's own error, without the file and path.
    if (!json_->is_string() || !parseColor(json_->get<std::string>(), c)) fail("expected a colour \"#rrggbb\"");
    return c;
}
Vec4 RecipeNode::color(const std::string& key) const { return (*this)[key].asColor(); }
Vec4 RecipeNode::color(const std::string& key, Vec4 fallback) const {
    return has(key) ? color(key) : fallback;
}

std::vector<Vec2> RecipeNode::points(const std::string& key) const {
    std::vector<Vec2> out;
    // The node from operator[] is a temporary, but items() returns nodes with their own strings
    // and pointers into the document, so they outlast it. An empty list gives an empty result, and
    // a bad element is named by index, as in "points[2]".
    for (const RecipeNode& item : (*this)[key].items()) out.push_back(item.asVec2());
    return out;
}
std::vector<float> RecipeNode::numbers(const std::string& key) const {
    std::vector<float> out;
    for (const RecipeNode& item : (*this)[key].items()) out.push_back(item.asNumber());
    return out;
}

}  // namespace cw::art
