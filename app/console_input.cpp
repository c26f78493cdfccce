/*
 * Cuts the bytes of a descriptor into lines, keeping whatever was read past a line break for the
 * next call. Buffered lines are served before fill is asked for more, and a termination signal
 * wins over both, even when whole lines are waiting.
 */
#include "app/console_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/termination_signals.h"

std::optional<std::string> ConsoleInput::nextLine() {
    for (;;) {
        if (cw::terminationSignal() != 0) return std::nullopt;
        if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        if (ended_ || !fill()) {
            if (!error_.empty() || cw::terminationSignal() != 0 || buffer_.empty()) return std::nullopt;
            return std::exchange(buffer_, {});
        }
    }
}

bool ConsoleInput::fill() {
    // The second descriptor wakes the endless poll when a signal arrives; without one, only the
    // input is watched. It is tested before the read, which could otherwise block with the signal
    // pending.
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
        char chunk[4096];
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
