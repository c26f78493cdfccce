#pragma once
// The file operations the game's saved data goes through, behind an interface so a test can hand in a
// recording, simulating or failing implementation. `realFileOps()` is the POSIX one.
//
// Handles are small non-negative integers handed out by `openForWrite` and valid until `close`; -1 means
// none. Every operation reports failure by its result and never throws; the real implementation leaves
// errno set on failure (read it at once, before any other call).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace cw {

class FileOps {
public:
    virtual ~FileOps() = default;

    // Creates `path`, or empties it when it exists, for writing from its start; new files get mode 0600.
    // A symbolic link at `path` is refused. Returns the handle, or -1.
    virtual int openForWrite(const std::filesystem::path& path) = 0;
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
    // or larger than `maxBytes`.
    virtual std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path,
                                                              std::size_t maxBytes) = 0;
    // Removes the entry; true when it is gone afterwards (also when it was never there).
    virtual bool remove(const std::filesystem::path& path) = 0;
    // True when an entry of that name exists, and also when that cannot be told (so that callers which
    // must not replace a file stay on the safe side).
    virtual bool exists(const std::filesystem::path& path) = 0;
};

// The process-wide POSIX implementation; it has no state of its own.
FileOps& realFileOps();

// The temporary file that `replaceFileAtomically` writes beside `path` ("<name>.tmp").
std::filesystem::path temporaryPathFor(const std::filesystem::path& path);

// Replaces the whole content of `path` by `bytes` so that after a crash or a power cut the file holds
// either its old content or the new one, never a mix: the bytes go to the temporary file beside it,
// which is synced and closed, then renamed over `path`, and then the folder is synced. The old file is
// never written in place. A temporary file left over from an earlier crash is emptied and reused.
// On any failure returns false, logs one line under "FILES" (naming the step and the system's error),
// removes the temporary file when it can and leaves the old file as it was (a failure of the final
// folder sync can leave either content, both whole). Nothing is retried; the next call starts afresh.
bool replaceFileAtomically(FileOps& files, const std::filesystem::path& path,
                           std::span<const std::uint8_t> bytes);

}  // namespace cw
