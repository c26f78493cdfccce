/*
 * Keeps the run's log behind one file descriptor, shared with the crash reporter. Both open()
 * forms lead to openIn(), which renames the old log, creates the new one and wraps it in a
 * LogFile. The constructor registers the descriptor for crash lines and the destructor withdraws
 * it; write() goes straight to it, with no buffer between.
 */
#include "platform/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "platform/crash_report.h"
#include "platform/data_folder.h"

namespace cw {

std::unique_ptr<LogFile> LogFile::open(const std::filesystem::path& dataFolder) {
    return openIn(AT_FDCWD, dataFolder, dataFolder);
}

std::unique_ptr<LogFile> LogFile::open(const DataFolder& dataFolder) {
    return openIn(dataFolder.descriptor(), {}, dataFolder.path);
}

std::unique_ptr<LogFile> LogFile::openIn(int folder, const std::filesystem::path& inside,
                                         const std::filesystem::path& shown) {
    const std::filesystem::path name = inside / fileName;
    // ENOENT just means there was no earlier log. After another failure the run goes on, and
    // O_TRUNC below empties a log left in place.
    if (::renameat(folder, name.c_str(), folder, (inside / previousFileName).c_str()) != 0 && errno != ENOENT)
        logLine("LOG", "the last run's log is not kept: " + std::string(std::strerror(errno)));
    const int fd =
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    const std::filesystem::path path = shown / fileName;
    if (fd < 0) {
        logLine("LOG", "no log file " + path.string() + ": " + std::strerror(errno));
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(path, fd));
}

LogFile::LogFile(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) { setCrashLogFile(fd_); }

LogFile::~LogFile() {
    // Withdrawn before the close, since the system may give the same number to another file, which
    // would then receive the crash line.
    setCrashLogFile(-1);
    ::close(fd_);
}

void LogFile::write(std::string_view line) {
    std::string text(line);
    text += '\n';
    // One write per line: O_APPEND keeps a crash line written from a signal handler whole.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a full disk loses log lines, never the game
        // A short write goes on from here with the rest of the line.
        done += std::size_t(n);
    }
}

}  // namespace cw
