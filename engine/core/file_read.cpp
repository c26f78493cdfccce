/*
 * Reads a whole file into memory: open a descriptor, check what it refers to, then read chunks up
 * to the caller's bound. Failures go through one helper that fills the caller's message, sets
 * errno and returns nothing. An empty regular file is a success and gives an empty vector, so
 * callers must test the optional, not the size.
 */
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cw {
namespace {

std::optional<std::vector<std::uint8_t>> refuse(std::string* problem, std::string why, int error) {
    // The message is optional. errno is set after the string assignment, which may itself change
    // it.
    if (problem) *problem = std::move(why);
    errno = error;
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> readOpened(int fd, std::size_t maxBytes, std::string* problem) {
    struct stat info {};
    // Asking the open descriptor rather than the path means the checks describe the very file
    // being read, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return refuse(problem, std::strerror(errno), errno);
    if (!S_ISREG(info.st_mode)) return refuse(problem, "is not a regular file", EINVAL);
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return refuse(problem, tooLarge, EFBIG);
    std::vector<std::uint8_t> content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[8192];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            // A signal interrupted the read before any byte arrived, so nothing is lost by asking
            // again.
            if (errno == EINTR) continue;
            return refuse(problem, std::strerror(errno), errno);
        }
        if (got == 0) return content;
        // The file may grow while it is read: the bound holds for what is read, not only for its size.
        if (content.size() + static_cast<std::size_t>(got) > maxBytes)
            return refuse(problem, tooLarge, EFBIG);
        content.insert(content.end(), chunk, chunk + got);
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes, std::string* problem) {
    return readRegularFileAt(AT_FDCWD, path, maxBytes, problem);
}

std::optional<std::vector<std::uint8_t>> readRegularFileAt(int folder, const std::filesystem::path& path,
                                                           std::size_t maxBytes, std::string* problem) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    int fd;
    do {
        fd = ::openat(folder, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return refuse(problem, std::strerror(errno), errno);
    std::optional<std::vector<std::uint8_t>> content = readOpened(fd, maxBytes, problem);
    // close may overwrite errno, so the reader's value is kept across it.
    const int readError = errno;
    ::close(fd);
    errno = readError;
    return content;
}

}  // namespace cw
