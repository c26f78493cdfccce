/*
 * Turns a wanted path into a DataFolder that holds an open, locked descriptor, or into one that
 * carries only an error sentence. openDataFolder picks the path, prepare makes it absolute and
 * creates it when missing, and the open folder is then locked before any file in it is touched.
 * files_ works through the descriptor in folder_, so it is made after the open and dropped before
 * the close. An early return destroys the local DataFolder, which closes what was opened and so
 * gives up the lock.
 */
#include "platform/data_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/file_ops.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// Not logged here: the caller shows the one sentence (the game stops its start with it).
DataFolder failure(std::string text) {
    DataFolder folder;
    folder.error = std::move(text);
    return folder;
}

// The folder's absolute path, made when missing; empty with `error` set when it cannot be had.
fs::path prepare(const fs::path& wanted, std::string& error) {
    std::error_code ec;
    const fs::path folder = fs::absolute(wanted, ec);
    if (ec) {
        error = "data folder " + wanted.string() + ": " + ec.message();
        return {};
    }
    // A missing folder sets `ec` too, so the file type decides here and not `ec`;
    // create_directories sets it afresh.
    const fs::file_status status = fs::status(folder, ec);
    if (fs::exists(status)) {
        if (fs::is_directory(status)) return folder;
        error = "data folder " + folder.string() +
                " exists but is not a folder; remove it or pass another --data-dir";
        return {};
    }
    // Missing parents are made as well, but only the last folder gets the owner-only mode below.
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create data folder " + folder.string() + ": " + ec.message();
        return {};
    }
    // Only the owner reads the player's store and the device identifier.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) {
        error = "cannot restrict data folder " + folder.string() + ": " + ec.message();
        return {};
    }
    return folder;
}

}  // namespace

DataFolder::DataFolder() = default;

// Leaves -1 in the source, so its destructor does not close descriptors that now belong here.
DataFolder::DataFolder(DataFolder&& other) noexcept
    : path(std::move(other.path)),
      error(std::move(other.error)),
      folder_(std::exchange(other.folder_, -1)),
      lockFile_(std::exchange(other.lockFile_, -1)),
      files_(std::move(other.files_)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
    // Without this check a self-assignment would close the very descriptors it is about to keep.
    if (this != &other) {
        release();
        path = std::move(other.path);
        error = std::move(other.error);
        folder_ = std::exchange(other.folder_, -1);
        lockFile_ = std::exchange(other.lockFile_, -1);
        files_ = std::move(other.files_);
    }
    return *this;
}

DataFolder::~DataFolder() { release(); }

// Closing the descriptors drops their locks. The -1 left behind makes a second call harmless.
void DataFolder::release() {
    files_.reset();
    if (lockFile_ >= 0) ::close(lockFile_);
    if (folder_ >= 0) ::close(folder_);
    lockFile_ = folder_ = -1;
}

DataFolder openDataFolder(const std::optional<fs::path>& overrideDir) {
    fs::path wanted;
    if (overrideDir) {
        if (overrideDir->empty()) return failure("--data-dir needs a folder name");
        wanted = *overrideDir;
    } else {
        // SDL hands over ownership of the string, so it is copied into `wanted` before being
        // freed.
        char* prefPath = SDL_GetPrefPath(nullptr, "Coralwick");
        if (!prefPath) return failure(std::string("no data folder for Coralwick: ") + SDL_GetError());
        wanted = prefPath;
        SDL_free(prefPath);
    }
    std::string error;
    DataFolder folder;
    folder.path = prepare(wanted, error);
    if (!error.empty()) return failure(std::move(error));
    // Reads errno, so it has to be called right after the call that failed.
    const auto cannot = [&](const char* what) {
        return failure("cannot " + std::string(what) + " the data folder " + folder.path.string() + " (" +
                       std::strerror(errno) + ")");
    };
    folder.folder_ = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.folder_ < 0) return cannot("open");
    const auto busy = [&] {
        return failure("another Coralwick is already playing on the data folder " + folder.path.string() +
                       "; close it first or pass another --data-dir");
    };
    // The lock belongs to this opening of the folder: a second openDataFolder in the same process
    // is refused too, until the first DataFolder is released.
    if (!lockExclusively(folder.folder_)) return errno == EWOULDBLOCK ? busy() : cannot("lock");
    folder.files_ = fileOpsIn(folder.folder_);
    // Older builds lock the lock file instead; holding it too keeps them out as well.
    folder.lockFile_ = folder.files_->openLocked(dataFolderLockName);
    if (folder.lockFile_ < 0) {
        if (errno == EWOULDBLOCK) return busy();
        return failure("cannot lock the data folder " + folder.path.string() + " (" + dataFolderLockName +
                       ": " + std::strerror(errno) + ")");
    }
    return folder;
}

}  // namespace cw
