#pragma once
// The app's private data folder: where the preferences store, the device identifier fallback and the
// shared picture live. On desktop it is SDL's preference path for "Coralwick" (for example
// ~/.local/share/Coralwick/), or the folder given with --data-dir.
//
// One game at a time owns a data folder: opening it takes an advisory lock on its lock file
// "coralwick.lock", held for as long as the DataFolder lives (across restarts of the game in the same
// process). Two games writing one store would tear it or let one erase the other's purchases, so nothing
// may write into the folder before `openDataFolder` returned ok: once it has, the folder is this
// process's alone.
#include <filesystem>
#include <optional>
#include <string>

namespace cw {

class FileOps;

// The name of the lock file inside the data folder.
constexpr const char* dataFolderLockName = "coralwick.lock";

class DataFolder {
public:
    DataFolder() = default;
    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&& other) noexcept;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

    bool ok() const { return error.empty(); }

    std::filesystem::path path;  // absolute, exists, is a folder and is locked when `error` is empty
    std::string error;           // one sentence for the player or the console; empty on success

private:
    friend DataFolder openDataFolder(const std::optional<std::filesystem::path>&, FileOps&);
    void release();
    FileOps* files_ = nullptr;
    int lock_ = -1;
};

// Finds, and creates when missing (mode 0700), the data folder, then locks it for this process.
// `overrideDir` is the --data-dir value. Never throws: a path that exists and is not a folder, a folder
// that cannot be made, and a folder another game has locked are reported in `error`, which the caller
// shows (it is not logged here, so the player reads it once).
DataFolder openDataFolder(const std::optional<std::filesystem::path>& overrideDir);
DataFolder openDataFolder(const std::optional<std::filesystem::path>& overrideDir, FileOps& files);

}  // namespace cw
