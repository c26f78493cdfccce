/*
 * Loads and saves the window's placement as a small JSON object. The overloads taking a data
 * folder forward to those taking a FileOps, which do the work. Loading is all or nothing: one bad
 * field drops the whole placement, while a missing field keeps its default.
 */
#include "platform/window_placement.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/log.h"
#include "platform/file_ops.h"

namespace cw {
namespace {

using nlohmann::json;

constexpr std::size_t largestFile = 4096;

// Compares as long long before anything is narrowed: 4294968576 would become 1280 in a 32-bit int,
// but is refused here. A number written as 1280.0 is not an integer to the parser and is refused
// too.
bool isWhole(const json& value, int low, int high) {
    return value.is_number_integer() && value.get<long long>() >= low && value.get<long long>() <= high;
}

}  // namespace

std::optional<WindowPlacement> loadWindowPlacement(const std::filesystem::path& dataFolder) {
    return loadWindowPlacement(realFileOps(), dataFolder / windowPlacementFile);
}

std::optional<WindowPlacement> loadWindowPlacement(FileOps& files, const std::filesystem::path& file) {
    // No file is the normal case on a first start, so it is not logged.
    if (!files.exists(file)) return std::nullopt;
    const auto bytes = files.readFile(file, largestFile);
    // With exceptions switched off, malformed text gives a discarded value and an unread file
    // gives null; neither is an object, so the one check below catches both.
    const json document = bytes ? json::parse(bytes->begin(), bytes->end(), nullptr, false) : json();
    const auto refuse = [&](const std::string& why) {
        logLine("WINDOW", file.string() + " " + why + "; the window opens as by default");
        return std::nullopt;
    };
    if (!document.is_object()) return refuse("is not a small JSON object");
    WindowPlacement placement;
    if (document.contains("fullscreen")) {
        if (!document["fullscreen"].is_boolean()) return refuse("has a \"fullscreen\" that is not true or false");
        placement.fullscreen = document["fullscreen"].get<bool>();
    }
    // Each name is paired with a pointer into `placement`, so one check serves both sizes: 160 and
    // 16384 pass, 159 is refused.
    for (const auto& [name, field] : {std::pair{"width", &placement.width}, std::pair{"height", &placement.height}}) {
        if (!document.contains(name)) continue;
        if (!isWhole(document[name], smallestWindow, largestWindow))
            return refuse(std::string("has a \"") + name + "\" that is not a size from " +
                          std::to_string(smallestWindow) + " to " + std::to_string(largestWindow));
        *field = document[name].get<int>();
    }
    // A position needs both coordinates; one alone is ignored and the window is centred. Negative
    // values are allowed, since a desktop can extend left of or above its origin.
    if (document.contains("x") && document.contains("y")) {
        if (!isWhole(document["x"], -largestWindow, largestWindow) ||
            !isWhole(document["y"], -largestWindow, largestWindow))
            return refuse("has a position that is not two whole numbers");
        placement.x = document["x"].get<int>();
        placement.y = document["y"].get<int>();
    }
    return placement;
}

bool saveWindowPlacement(const std::filesystem::path& dataFolder, const WindowPlacement& placement) {
    return saveWindowPlacement(realFileOps(), dataFolder / windowPlacementFile, placement);
}

bool saveWindowPlacement(FileOps& files, const std::filesystem::path& file, const WindowPlacement& placement) {
    json document{{"fullscreen", placement.fullscreen}, {"width", placement.width}, {"height", placement.height}};
    // Written only as a pair, matching what loading accepts; a placement without a position leaves
    // both keys out.
    if (placement.x && placement.y) {
        document["x"] = *placement.x;
        document["y"] = *placement.y;
    }
    const std::string text = document.dump() + "\n";
    return replaceFileAtomically(files, file,
                                 {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace cw
