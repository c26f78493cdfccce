#pragma once
// The choices of the settings panel, kept between runs in a small plain file of the data folder,
// `options.json` (never in the encrypted store: it is no part of the saved game; in a browser page it
// goes to IndexedDB with the rest of the folder):
//   {"volume": 0.8, "language": "auto", "frameCap": true, "smoothEdges": true,
//    "keys": {"steerLeft": ["Left", "A"], "climb": ["I"], ...}}
// Every field is optional (a missing one keeps its default, so does a missing action's keys); a file
// that is too large, not JSON, or has a field out of range or keys that clash is refused whole: the
// defaults stand and one log line says why. Whether the window is full screen is kept with its
// placement (window_placement.h), where the window already keeps it.
#include <string>

#include "platform/key_bindings.h"

namespace cw {

class FileOps;

struct PlayerOptions {
    float volume = 1.0f;             // 0..1: the sound's level, the one the sound switch turns back on
    std::string language = "auto";   // "auto" (the system's or the browser's languages) or a code ("pt_BR")
    bool frameCap = true;            // frames at the display's rate (vsync); false: as fast as they draw
    bool smoothEdges = true;         // multisampled drawing (the window, the page, screenshots); false: sharp
    KeyBindings keys = KeyBindings::defaults();

    bool operator==(const PlayerOptions&) const = default;
};

constexpr const char* playerOptionsFile = "options.json";
constexpr std::size_t largestOptionsFile = 16u << 10;

// The options of `text`, or the defaults and one log line naming `source` and what is wrong.
PlayerOptions parsePlayerOptions(const std::string& text, const std::string& source);
// The file's text for `options`.
std::string playerOptionsText(const PlayerOptions& options);

// The options kept in the data folder (`folder`: its files by name, DataFolder::files()): the defaults
// when there is no file, and also (after one log line) when it cannot be read or is damaged.
PlayerOptions loadPlayerOptions(FileOps& folder);
// Keeps `options` in the data folder, replacing the file whole (a crash leaves the old or the new one).
bool savePlayerOptions(FileOps& folder, const PlayerOptions& options);

}  // namespace cw
