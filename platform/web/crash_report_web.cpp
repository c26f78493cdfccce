#include "platform/crash_report.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <string>

namespace cw {
namespace {

std::atomic<int> logFd{-1};

// A page has no signals: a trap of the WebAssembly stops the page's code and the browser reports it
// with its own stack in the page's console. An exception nobody caught gets the desktop's line.
[[noreturn]] void onTerminate() {
    std::string line = "CRASH: uncaught exception: ";
    try {
        if (const std::exception_ptr current = std::current_exception()) std::rethrow_exception(current);
        line += "std::terminate without an exception";
    } catch (const std::exception& e) {
        line += e.what();
    } catch (...) {
        line += "an exception that is not a std::exception";
    }
    line += '\n';
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    if (const int fd = logFd.load(); fd >= 0) (void)!::write(fd, line.data(), line.size());
    std::abort();
}

}  // namespace

void setCrashLogFile(int fd) { logFd = fd; }

void installCrashReport() { std::set_terminate(onTerminate); }

}  // namespace cw
