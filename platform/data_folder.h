#pragma once
// The app's private data folder: where the preferences store, the device identifier fallback and the
// shared picture live. On desktop it is SDL's preference path for "Coralwick" (for example
// ~/.local/share/Coralwick/), or the folder given with --data-dir.
//
// The folder is held open for as long as the DataFolder lives (across restarts of the game in the same
// process), and `files()` opens, writes, renames and removes its files relative to that open folder,
// never by its path: a folder renamed or moved while the game runs takes the game's saves with it.
//
// One game at a time owns a data folder: opening it takes an advisory lock on the open folder itself,
// which no removal of a file can take away (and, for older builds, on its lock file "coralwick.lock").
// Two games writing one store would tear it or let one erase the other's purchases, so nothing may write
// into the folder before `openDataFolder` returned ok: once it has, the folder is this process's alone.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace cw {

class FileOps;

// The name of the lock file inside the data folder.
constexpr const char* dataFolderLockName = "coralwick.lock";

class DataFolder {
public:
    DataFolder();
    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&& other) noexcept;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

    bool ok() const { return error.empty(); }

    // File operations whose relative paths (plain file names) are taken inside the open folder; valid
    // while this object lives and is ok.
    FileOps& files() const { return *files_; }
    // The open folder's descriptor, for the few files opened outside FileOps (the log); -1 when not ok.
    int descriptor() const { return folder_; }

    std::filesystem::path path;  // absolute, exists, is a folder and is locked when `error` is empty;
                                 // the path it had when opened (for messages: the folder may move)
    std::string error;           // one sentence for the player or the console; empty on success

private:
    friend DataFolder openDataFolder(const std::optional<std::filesystem::path>&);
    void release();
    int folder_ = -1;
    int lockFile_ = -1;
    std::unique_ptr<FileOps> files_;
};

// Finds, and creates when missing (mode 0700), the data folder, opens it and locks it for this process.
// `overrideDir` is the --data-dir value. Never throws: a path that exists and is not a folder, a folder
// that cannot be made, and a folder another game has locked are reported in `error`, which the caller
// shows (it is not logged here, so the player reads it once).
DataFolder openDataFolder(const std::optional<std::filesystem::path>& overrideDir);

}  // namespace cw
