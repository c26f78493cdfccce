#pragma once
// Fields of components that content files may set, described once per class: the loader reads them
// from JSON by name and refuses a value of the wrong type with a ContentError naming the field.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/math.h"

namespace cw {

using Json = nlohmann::json;

// A sound clip chosen in content: the resource path of the clip, and the name of the field that holds
// it ("startSound"), which is what sound logs and tests speak of.
struct ClipRef {
    std::string field;
    std::string path;
    bool empty() const { return path.empty(); }
};

// Converters from JSON for each field kind; each throws ContentError with a short reason.
void readJson(const Json& j, bool& out);
void readJson(const Json& j, int& out);
void readJson(const Json& j, float& out);
void readJson(const Json& j, std::string& out);
void readJson(const Json& j, Vec2& out);
void readJson(const Json& j, Vec3& out);  // [x, y, z], or one number for all three
void readJson(const Json& j, Vec4& out);  // [r, g, b, a] or [r, g, b] (a = 1)
void readJson(const Json& j, ClipRef& out);

template <class T>
class FieldTable {
public:
    template <class F>
    FieldTable& add(std::string name, F T::*member) {
        entries_.push_back({name, [member, name](T& target, const Json& value) {
                                readJson(value, target.*member);
                                if constexpr (std::is_same_v<F, ClipRef>) (target.*member).field = name;
                            }});
        return *this;
    }
    // A field with its own reader, for values that are not a plain member.
    FieldTable& custom(std::string name, std::function<void(T&, const Json&)> reader) {
        entries_.push_back({std::move(name), std::move(reader)});
        return *this;
    }

    // Sets every field named in `object` except the keys in `skip`; an unknown name is refused.
    void load(T& target, const Json& object, std::initializer_list<std::string_view> skip = {"type"}) const {
        for (const auto& [key, value] : object.items()) {
            bool skipped = false;
            for (auto s : skip) skipped = skipped || key == s;
            if (skipped) continue;
            const Entry* entry = find(key);
            if (!entry) throw ContentError("field '" + key + "': no such field");
            try {
                entry->read(target, value);
            } catch (const ContentError& e) {
                throw ContentError("field '" + key + "': " + e.what());
            }
        }
    }

private:
    struct Entry {
        std::string name;
        std::function<void(T&, const Json&)> read;
    };
    const Entry* find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    std::vector<Entry> entries_;
};

}  // namespace cw
