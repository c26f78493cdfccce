#pragma once
// The file operations the game's saved data goes through, behind an interface so a test can hand in a
// recording, simulating or failing implementation. `realFileOps()` is the POSIX one.
//
// Handles are small non-negative integers handed out by `createNew` and `openLocked` and valid until
// `close`; -1 means none. Every operation reports failure by its result and never throws; the real
// implementation leaves errno set on failure (read it at once, before any other call).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cw {

class FileOps {
public:
    virtual ~FileOps() = default;

    // Creates `path` as a new, empty regular file of mode 0600 for writing. Anything already at `path`
    // (a file, a link of either kind, a folder) makes it fail, so nothing is ever written through a link
    // into another file. Returns the handle, or -1.
    virtual int createNew(const std::filesystem::path& path) = 0;
    // Opens `path` (creating it, mode 0600, when missing; never through a symbolic link) and takes an
    // exclusive advisory lock on it, held until the handle is closed or the process ends. Returns -1 at
    // once when another process holds the lock (errno EWOULDBLOCK) or the file cannot be opened. Where
    // the system has no such locks (the browser's file system) the lock always succeeds.
    virtual int openLocked(const std::filesystem::path& path) = 0;
    // Appends all of `bytes` (short writes and interruptions are continued); false when not all of them
    // could be written.
    virtual bool write(int handle, std::span<const std::uint8_t> bytes) = 0;
    // Forces the file's data and size to the storage device (fsync). A false result means the written
    // data may be lost; asking again does not make it safe.
    virtual bool sync(int handle) = 0;
    // Releases the handle whatever the result; false when the system reported an error while closing.
    virtual bool close(int handle) = 0;
    // Moves `from` to `to` in one step, replacing `to` when it exists (rename(2)).
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Forces the folder's entries (creations, renames, removals) to the storage device.
    virtual bool syncDirectory(const std::filesystem::path& folder) = 0;
    // The whole content of a regular file, or nothing when it is missing, unreadable, not a regular file
    // or larger than `maxBytes`. A FIFO or a device is never waited on (engine/core/file_read.h).
    virtual std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path,
                                                              std::size_t maxBytes) = 0;
    // Removes the entry; true when it is gone afterwards (also when it was never there).
    virtual bool remove(const std::filesystem::path& path) = 0;
    // True when an entry of that name exists, and also when that cannot be told (so that callers which
    // must not replace a file stay on the safe side).
    virtual bool exists(const std::filesystem::path& path) = 0;
    // The names of the entries of `folder` (no "." or ".."); empty when it cannot be read.
    virtual std::vector<std::string> namesIn(const std::filesystem::path& folder) = 0;
};

// The process-wide POSIX implementation; relative paths are taken in the working folder.
FileOps& realFileOps();
// The POSIX implementation with relative paths taken inside the open folder `folder` (a descriptor
// that must stay open while the result is used), so a folder moved while the game runs is still the one
// its files go to. Absolute paths stay absolute.
std::unique_ptr<FileOps> fileOpsIn(int folder);
// Takes an exclusive advisory lock (flock) on the open file or folder `fd`, held until it is closed or
// the process ends; false at once when another holder has it (errno EWOULDBLOCK).
bool lockExclusively(int fd);

// Writes `bytes` as the new file `path` (FileOps::createNew: never over an entry that exists, never
// through a link, mode 0600). On failure (nothing to write counts as one, EINVAL) returns false with
// errno set and removes what it made.
bool writeNewFile(FileOps& files, const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The temporary file that `replaceFileAtomically` writes beside `path` in this process:
// "<name>.tmp-<process id>", so two processes never write the same temporary file.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path);

// Replaces the whole content of `path` by `bytes` so that after a crash or a power cut the file holds
// either its old content or the new one, never a mix: the bytes go to a new temporary file beside it,
// which is synced and closed, then renamed over `path`, and then the folder is synced. The old file is
// never written in place. Whatever is left at "<name>.tmp*" (temporary files of crashed runs, or links
// planted there) is removed first; what cannot be removed (a folder) is left alone and not used. On any
// failure returns false, logs one line under "FILES" (naming the step and the system's error), removes
// the temporary file when it can and leaves the old file as it was (a failure of the final folder sync
// can leave either content, both whole) and errno set to the failed step's error. A temporary name held by
// what cannot be removed (a folder) is passed over for another one ("<name>.tmp-<process id>-2" and so
// on). Nothing is retried; the next call starts afresh.
bool replaceFileAtomically(FileOps& files, const std::filesystem::path& path,
                           std::span<const std::uint8_t> bytes);

}  // namespace cw
