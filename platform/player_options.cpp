/*
 * Reads the player's options from JSON and writes them back. loadPlayerOptions() fetches the
 * bytes, parsePlayerOptions() parses them, and read() checks the fields, leaving the key lists to
 * readKeys(). A failure's reason travels up in `why`, and refuse() logs it. A field left out keeps
 * its default, but one bad field discards the good ones as well. Saving runs through
 * playerOptionsText() and replaces the file atomically.
 */
#include "platform/player_options.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "platform/file_ops.h"

namespace cw {
namespace {

using nlohmann::json;

// A language code ("de", "pt_BR", "pt-BR"): letters, digits, dashes and underscores.
bool isLanguage(const std::string& text) {
    if (text.empty() || text.size() > 16) return false;
    // The cast is needed because isalnum() is undefined for negative values, which bytes beyond
    // ASCII are where char is signed.
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

// The keys of options.json's "keys" over the defaults; a text saying what is wrong otherwise.
std::optional<KeyBindings> readKeys(const json& keys, std::string& why) {
    std::array<std::vector<int>, keyActionCount> wanted;
    // Starting from the defaults lets a file list just some actions, but the others still count
    // when keys clash: a file that only gives climb the key A is refused, because steerLeft keeps
    // Left and A.
    for (KeyAction action : keyActions) wanted[std::size_t(action)] = KeyBindings::defaults().keysOf(action);
    if (!keys.is_object()) {
        why = "has \"keys\" that are not an object";
        return std::nullopt;
    }
    for (const auto& [name, list] : keys.items()) {
        const std::optional<KeyAction> action = actionFromKeyName(name);
        if (!action) continue;  // an action of another version of the game
        std::vector<int>& codes = wanted[std::size_t(*action)];
        // The file's list replaces the default keys of this action instead of adding to them.
        codes.clear();
        if (!list.is_array() || list.empty() || list.size() > 4) {
            why = "has keys for \"" + name + "\" that are not a list of one to four key names";
            return std::nullopt;
        }
        for (const json& key : list) {
            const std::optional<int> code = key.is_string() ? keyFromName(key.get<std::string>()) : std::nullopt;
            if (!code) {
                why = "has a key for \"" + name + "\" that names no key";
                return std::nullopt;
            }
            codes.push_back(*code);
        }
    }
    // Names and list lengths have been checked by now, so what fromKeys() can still refuse is a
    // key used twice or a misplaced Escape, as the text below says.
    std::optional<KeyBindings> bindings = KeyBindings::fromKeys(wanted);
    if (!bindings) why = "binds one key to two actions, or Escape to another action than back";
    return bindings;
}

// The options of `document`; a text saying what is wrong otherwise.
std::optional<PlayerOptions> read(const json& document, std::string& why) {
    PlayerOptions options;
    if (!document.is_object()) {
        why = "is not a small JSON object";
        return std::nullopt;
    }
    if (document.contains("volume")) {
        const json& volume = document["volume"];
        // The type is tested first because get<double>() throws on a value that is not a number.
        if (!volume.is_number() || !(volume.get<double>() >= 0.0 && volume.get<double>() <= 1.0)) {
            why = "has a \"volume\" that is not a number from 0 to 1";
            return std::nullopt;
        }
        options.volume = volume.get<float>();
    }
    if (document.contains("language")) {
        const json& language = document["language"];
        if (!language.is_string() || !isLanguage(language.get<std::string>())) {
            why = "has a \"language\" that is not \"auto\" or a language code";
            return std::nullopt;
        }
        options.language = language.get<std::string>();
    }
    for (auto [field, target] : {std::pair{"frameCap", &options.frameCap}, std::pair{"smoothEdges", &options.smoothEdges}}) {
        // operator[] on a const json requires the key to exist, so this test must come before the
        // lookups.
        if (!document.contains(field)) continue;
        if (!document[field].is_boolean()) {
            why = "has a \"" + std::string(field) + "\" that is not true or false";
            return std::nullopt;
        }
        *target = document[field].get<bool>();
    }
    if (document.contains("keys")) {
        std::optional<KeyBindings> keys = readKeys(document["keys"], why);
        if (!keys) return std::nullopt;
        options.keys = *keys;
    }
    return options;
}

// `why` continues the sentence begun by `source`, so a reason has to start with a verb, such as
// "is not JSON".
void refuse(const std::string& source, const std::string& why) {
    logLine("OPTIONS", source + " " + why + "; the options are the defaults");
}

}  // namespace

PlayerOptions parsePlayerOptions(const std::string& text, const std::string& source) {
    std::string why;
    // The last argument turns exceptions off; bad text comes back as a discarded value instead.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        refuse(source, "is not JSON");
        return {};
    }
    std::optional<PlayerOptions> options = read(document, why);
    if (!options) refuse(source, why);
    return options.value_or(PlayerOptions{});
}

// The volume is rounded after widening to double, which would otherwise show the float's error:
// 0.35 widens to 0.34999999403..., times 100 rounds to 35, and is written as 0.35.
std::string playerOptionsText(const PlayerOptions& options) {
    json keys = json::object();
    for (KeyAction action : keyActions) {
        json names = json::array();
        // Keys are stored by SDL's names, the form readKeys() takes back through keyFromName().
        for (int key : options.keys.keysOf(action)) names.push_back(keyName(key));
        keys[actionKeyName(action)] = names;
    }
    // Two decimals keep the file as a person would write it; the panel moves the level in twentieths.
    const json document{{"volume", std::round(double(options.volume) * 100.0) / 100.0},
                        {"language", options.language},
                        {"frameCap", options.frameCap},
                        {"smoothEdges", options.smoothEdges},
                        {"keys", keys}};
    return document.dump(1) + "\n";
}

PlayerOptions loadPlayerOptions(FileOps& folder) {
    // Having no file is normal and gives the defaults without a log line, unlike a file that is
    // there but cannot be read.
    if (!folder.exists(playerOptionsFile)) return {};
    const auto bytes = folder.readFile(playerOptionsFile, largestOptionsFile);
    if (!bytes) {
        refuse(playerOptionsFile, "cannot be read, is not a file or is larger than " +
                                      std::to_string(largestOptionsFile) + " bytes");
        return {};
    }
    return parsePlayerOptions(std::string(bytes->begin(), bytes->end()), playerOptionsFile);
}

bool savePlayerOptions(FileOps& folder, const PlayerOptions& options) {
    // The bytes handed on below are only a view into this string, so it has to live until the call
    // returns.
    const std::string text = playerOptionsText(options);
    return replaceFileAtomically(folder, playerOptionsFile,
                                 {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace cw
