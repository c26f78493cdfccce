/*
 * Carries out file operations with POSIX calls relative to a folder descriptor, and builds
 * whole-file saves on top of the FileOps interface. replaceFileAtomically goes through a temporary
 * file, syncs and a rename, while writeNewFile writes straight to the final name without a sync.
 * Both reach the files only through the FileOps they are given, so a substitute implementation
 * meets the same sequence of steps. Causes of failure travel in errno, which is why cleanup code
 * saves it first and sets it again afterwards.
 */
#include "platform/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace cw {
namespace {

// Relative paths are taken inside the folder `base_` (AT_FDCWD: the working folder).
class PosixFileOps final : public FileOps {
public:
    explicit PosixFileOps(int base) : base_(base) {}

    int createNew(const std::filesystem::path& path) override {
        return openRetrying(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC);
    }

    int openLocked(const std::filesystem::path& path) override {
        // O_NONBLOCK keeps the open from waiting on a FIFO or device found under this name; the
        // file type check below then turns it away with EINVAL.
        const int fd = openRetrying(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return closeFailing(fd, EINVAL);
        // errno is passed by value, so flock's error is read before closeFailing closes the
        // descriptor.
        return lockExclusively(fd) ? fd : closeFailing(fd, errno);
    }

    bool write(int handle, std::span<const std::uint8_t> bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = ::write(handle, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            // A short write leaves the rest for the next round: if 1000 of 4096 bytes were taken,
            // the span now covers the last 3096. After EINTR the same span is tried again.
            bytes = bytes.subspan(static_cast<std::size_t>(written));
        }
        return true;
    }

    bool sync(int handle) override { return ::fsync(handle) == 0; }

    // Linux releases the descriptor even when close reports an error, so it is never closed twice.
    bool close(int handle) override { return ::close(handle) == 0; }

    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::renameat(base_, from.c_str(), base_, to.c_str()) == 0;
    }

    bool syncDirectory(const std::filesystem::path& folder) override {
        const int fd = ::openat(base_, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool synced = ::fsync(fd) == 0;
        // The close below may overwrite errno, and the caller needs the error of the fsync.
        const int syncError = errno;
        ::close(fd);
        errno = syncError;
        return synced;
    }

    std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path,
                                                      std::size_t maxBytes) override {
        return readRegularFileAt(base_, path, maxBytes);
    }

    bool remove(const std::filesystem::path& path) override {
        // With flags 0 unlinkat refuses folders and removes a symbolic link itself, not its
        // target.
        return ::unlinkat(base_, path.c_str(), 0) == 0 || errno == ENOENT;
    }

    bool exists(const std::filesystem::path& path) override {
        struct stat info {};
        // Links are not followed, so a dangling link counts as an existing entry.
        return ::fstatat(base_, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
    }

    std::vector<std::string> namesIn(const std::filesystem::path& folder) override {
        std::vector<std::string> names;
        const int fd = ::openat(base_, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return names;
        // On success the stream takes over `fd` and closedir closes it; only the failure branch
        // closes it by hand.
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return names;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
        return names;
    }

private:
    // The mode 0600 matters only when the flags contain O_CREAT and the file is really made.
    int openRetrying(const std::filesystem::path& path, int flags) const {
        int fd;
        do {
            fd = ::openat(base_, path.c_str(), flags, 0600);
        } while (fd < 0 && errno == EINTR);
        return fd;
    }

    static int closeFailing(int fd, int error) {
        ::close(fd);
        errno = error;
        return -1;
    }

    // Borrowed: nothing here closes it, so whoever opened the folder must keep it open longer than
    // this object.
    int base_;
};

// A plain name such as "store" has an empty parent, which openat would reject, so it becomes ".";
// "a/store" gives "a".
std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Logs the failed step and returns false with errno set to its error again.
bool fail(const std::filesystem::path& path, const char* step, int error,
          const char* outcome = "the previous file is kept") {
    logLine("FILES",
            "could not save " + path.string() + " (" + step + ": " + std::strerror(error) + "); " + outcome);
    errno = error;
    return false;
}

// Another temporary name is taken when something that cannot be removed (a folder) holds one.
constexpr int temporaryNamesTried = 8;

// Removes whatever an earlier run left at "<name>.tmp*" beside `path`. Only what unlink removes goes
// (files and links of either kind, never what a link points to); a folder stays.
void removeLeftoverTemporaries(FileOps& files, const std::filesystem::path& path) {
    // For "store" this matches "store.tmp-812" and "store.tmp-812-2", whichever process id is in
    // the name. namesIn returns the complete list first, so removing entries does not disturb the
    // reading of the folder. Failed removals are ignored, because replaceFileAtomically can move
    // on to another name.
    const std::string prefix = path.filename().string() + ".tmp";
    for (const std::string& name : files.namesIn(folderOf(path)))
        if (name.rfind(prefix, 0) == 0) files.remove(folderOf(path) / name);
}

}  // namespace

FileOps& realFileOps() {
    static PosixFileOps instance(AT_FDCWD);
    return instance;
}

std::unique_ptr<FileOps> fileOpsIn(int folder) { return std::make_unique<PosixFileOps>(folder); }

bool lockExclusively(int fd) {
    int locked;
    do {
        // LOCK_NB makes a held lock fail at once, and only an interruption is retried. errno stays
        // as flock left it, which callers use to tell a busy lock from other errors.
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    return locked == 0;
}

std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    // += adds to the file name without a separator: "store" in process 812 becomes
    // "store.tmp-812". Staying in the same folder keeps the later rename within one file system.
    temporary += ".tmp-" + std::to_string(::getpid());
    return temporary;
}

bool writeNewFile(FileOps& files, const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        errno = EINVAL;
        return false;
    }
    const int handle = files.createNew(path);
    // Returns without removing anything, since an entry that blocked the creation was not made
    // here.
    if (handle < 0) return false;
    bool written = files.write(handle, bytes);
    // Means something only when the write failed. A close error replaces it only after a good
    // write, so the first failure is the one reported.
    int error = errno;
    if (!files.close(handle) && written) {
        written = false;
        error = errno;
    }
    if (written) return true;
    files.remove(path);
    errno = error;
    return false;
}

bool replaceFileAtomically(FileOps& files, const std::filesystem::path& path,
                           std::span<const std::uint8_t> bytes) {
    removeLeftoverTemporaries(files, path);
    std::filesystem::path temporary = temporaryPathFor(path);
    int handle = files.createNew(temporary);
    // Tries the suffixes "-2" to "-8" after the plain name, eight names in all. Only EEXIST leads
    // to another try; an error such as a full disk would hit the next name as well. Each name is
    // rebuilt from the start so that suffixes do not pile up.
    for (int n = 2; handle < 0 && errno == EEXIST && n <= temporaryNamesTried; ++n) {
        temporary = temporaryPathFor(path);
        temporary += "-" + std::to_string(n);
        handle = files.createNew(temporary);
    }
    if (handle < 0) return fail(path, "create", errno);

    // Any failure before the rename abandons the temporary file; the old file was never touched.
    auto abandon = [&](const char* step, bool closed) {
        const int error = errno;
        // A handle that went through close is released even if close failed, and its number may
        // already belong to another file, so it must not be closed again.
        if (!closed) files.close(handle);
        files.remove(temporary);
        return fail(path, step, error);
    };
    if (!files.write(handle, bytes)) return abandon("write", false);
    // The data must be on the device before the rename; otherwise a power cut could leave the new
    // name pointing at an incomplete file.
    if (!files.sync(handle)) return abandon("fsync", false);
    if (!files.close(handle)) return abandon("close", true);
    if (!files.rename(temporary, path)) return abandon("rename", true);
    // From here the temporary name is gone and `path` holds the new content, so there is nothing
    // to abandon and the failure is only reported.
    if (!files.syncDirectory(folderOf(path))) {
        return fail(path, "folder fsync", errno, "the new file is in place but may not survive a power cut");
    }
    return true;
}

}  // namespace cw
