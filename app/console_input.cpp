#include "app/console_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/termination_signals.h"

std::optional<ConsoleLine> ConsoleInput::nextLine() {
    const ConsoleLine tooLong{{}, true};
    for (;;) {
        if (cw::terminationSignal() != 0) return std::nullopt;
        // Each byte is searched once: the search goes on from where the last one stopped.
        if (const std::size_t end = buffer_.find('\n', scanned_); end != std::string::npos) {
            const std::size_t start = std::exchange(start_, end + 1);
            scanned_ = start_;
            if (std::exchange(skipping_, false)) continue;  // the end of a line already refused
            if (end - start > maxLineBytes) return tooLong;
            return ConsoleLine{buffer_.substr(start, end - start), false};
        }
        scanned_ = buffer_.size();
        // A line is refused as soon as it is too long, and its bytes are dropped until its end.
        const bool refuseNow = !skipping_ && buffer_.size() - start_ > maxLineBytes;
        if (refuseNow) skipping_ = true;
        if (skipping_) {
            buffer_.clear();
            start_ = scanned_ = 0;
        }
        if (refuseNow) return tooLong;
        if (ended_ || !fill()) {
            if (!error_.empty() || cw::terminationSignal() != 0) return std::nullopt;
            if (skipping_ || buffer_.size() == start_) return std::nullopt;
            ConsoleLine line{buffer_.substr(start_), false};
            buffer_.clear();
            start_ = scanned_ = 0;
            return line;
        }
    }
}

bool ConsoleInput::fill() {
    // What the lines before have consumed goes once it is most of the buffer, so moving the rest down
    // costs no more than reading it did.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        scanned_ -= start_;
        start_ = 0;
    }
    pollfd waits[2] = {{fd_, POLLIN, 0}, {cw::terminationWakeFd(), POLLIN, 0}};
    const nfds_t count = waits[1].fd >= 0 ? 2 : 1;
    for (;;) {
        if (cw::terminationSignal() != 0) return false;
        if (::poll(waits, count, -1) < 0) {
            if (errno == EINTR) continue;
            error_ = std::strerror(errno);
            return false;
        }
        if (count == 2 && (waits[1].revents & POLLIN) != 0) return false;
        char chunk[65536];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            error_ = std::strerror(errno);
            ended_ = true;
            return false;
        }
        if (got == 0) {
            ended_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
}
