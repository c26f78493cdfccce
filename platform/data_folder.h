#pragma once
// The app's private data folder: where the preferences store, the device identifier fallback and the
// shared picture live. On desktop it is SDL's preference path for "Coralwick" (for example
// ~/.local/share/Coralwick/), or the folder given with --data-dir.
#include <filesystem>
#include <optional>
#include <string>

namespace cw {

struct DataFolder {
    std::filesystem::path path;  // absolute, exists and is a folder when `error` is empty
    std::string error;           // one sentence for the player or the console; empty on success

    bool ok() const { return error.empty(); }
};

// Finds, and creates when missing (mode 0700), the data folder. `overrideDir` is the --data-dir value.
// Never throws: a path that exists and is not a folder, or a folder that cannot be made, is reported
// in `error`, which the caller shows (it is not logged here, so the player reads it once).
DataFolder openDataFolder(const std::optional<std::filesystem::path>& overrideDir);

}  // namespace cw
