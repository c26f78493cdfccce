/*
 * Records the first termination signal in an atomic flag and wakes a waiting reader through a
 * non-blocking pipe. catchTerminationSignals() makes the pipe before it installs the handler,
 * which writes only when the pipe exists.
 */
#include "platform/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace cw {
namespace {

std::atomic<int> received{0};
int wakePipe[2] = {-1, -1};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void onTerminationSignal(int signal) {
    // The interrupted code may be about to read errno, which write() can change.
    const int savedErrno = errno;
    int expected = 0;
    // Replaces only 0: SIGINT followed by SIGTERM still leaves SIGINT recorded.
    received.compare_exchange_strong(expected, signal);
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

void catchTerminationSignals() {
    if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

int terminationSignal() { return received.load(); }

int terminationWakeFd() { return wakePipe[0]; }

}  // namespace cw
