/*
 * Keeps one file descriptor open for the run's log. open() renames the last log, creates an empty
 * one and passes the descriptor to a LogFile, which registers it with the crash reporter for as
 * long as it lives; write() sends lines to it unbuffered.
 */
#include "platform/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "platform/crash_report.h"

namespace cw {

std::unique_ptr<LogFile> LogFile::open(const std::filesystem::path& dataFolder) {
    const std::filesystem::path path = dataFolder / fileName;
    // ENOENT means there was no earlier log. After any other failure the run goes on.
    if (::rename(path.c_str(), (dataFolder / previousFileName).c_str()) != 0 && errno != ENOENT)
        logLine("LOG", "the last run's log is not kept: " + std::string(std::strerror(errno)));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        logLine("LOG", "no log file " + path.string() + ": " + std::strerror(errno));
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(path, fd));
}

LogFile::LogFile(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) { setCrashLogFile(fd_); }

LogFile::~LogFile() {
    // Withdrawn before closing, as the system may reuse the descriptor's number for another file.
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
        done += std::size_t(n);
    }
}

}  // namespace cw
