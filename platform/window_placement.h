#pragma once
// Where the desktop game's window was: full screen or not, and its size and position in a window.
// Kept between runs in a small plain file of the desktop build, `window.json` in the data folder
// (never in the encrypted store: it is no part of the saved game):
//   {"fullscreen": false, "width": 1280, "height": 640, "x": 120, "y": 80}
#include <filesystem>
#include <optional>

namespace cw {

class FileOps;

struct WindowPlacement {
    bool fullscreen = false;
    int width = 1280, height = 640;  // in a window, screen points
    std::optional<int> x, y;         // the top-left corner of the window with its frame; none: centred

    bool operator==(const WindowPlacement&) const = default;
};

constexpr const char* windowPlacementFile = "window.json";
constexpr int smallestWindow = 160, largestWindow = 16384;

// The placement kept in `dataFolder`; none when there is no file, or it is not one this code wrote
// (too large, not JSON, sizes out of range: a line says which). Fields that are missing keep defaults.
std::optional<WindowPlacement> loadWindowPlacement(const std::filesystem::path& dataFolder);

// Keeps `placement` in `dataFolder`, replacing the file whole (a crash leaves the old or the new one).
bool saveWindowPlacement(const std::filesystem::path& dataFolder, const WindowPlacement& placement);

// The same for the file `file` that `files` reaches: in the data folder held open, by its name
// (platform/data_folder.h), so a folder moved during the run still gets the placement at quit.
std::optional<WindowPlacement> loadWindowPlacement(FileOps& files, const std::filesystem::path& file = windowPlacementFile);
bool saveWindowPlacement(FileOps& files, const std::filesystem::path& file, const WindowPlacement& placement);

}  // namespace cw
