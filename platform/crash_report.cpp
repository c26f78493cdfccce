#include "platform/crash_report.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace cw {
namespace {

std::atomic<int> logFd{-1};
std::atomic<bool> reported{false};

constexpr int maxFrames = 48;

struct FatalSignal {
    int number;
    const char* name;
    const char* meaning;
};
constexpr FatalSignal fatalSignals[] = {
    {SIGSEGV, "SIGSEGV", "segmentation fault"}, {SIGBUS, "SIGBUS", "bus error"},
    {SIGFPE, "SIGFPE", "arithmetic fault"},     {SIGILL, "SIGILL", "illegal instruction"},
    {SIGABRT, "SIGABRT", "aborted"},
};

// A line built in a fixed buffer without allocating, so that it can be made inside a signal handler.
class Line {
public:
    void text(const char* s) {
        while (*s && used_ < sizeof buffer_ - 1) buffer_[used_++] = *s++;
    }
    void hex(std::uintptr_t value) {
        char digits[2 * sizeof value];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        } while (value);
        text("0x");
        while (n > 0 && used_ < sizeof buffer_ - 1) buffer_[used_++] = digits[--n];
    }
    // Writes the line and a line break to standard error and the log file.
    void send() {
        buffer_[used_++] = '\n';
        writeAll(STDERR_FILENO);
        if (const int fd = logFd.load(); fd >= 0) writeAll(fd);
    }

private:
    void writeAll(int fd) const {
        for (std::size_t done = 0; done < used_;) {
            const ssize_t n = ::write(fd, buffer_ + done, used_ - done);
            if (n <= 0) return;
            done += std::size_t(n);
        }
    }
    char buffer_[4096];
    std::size_t used_ = 0;
};

const char* baseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The frames of the calling thread, leaving out the reporter's own `skip` innermost ones.
[[gnu::noinline]] void appendBacktrace(Line& line, int skip) {
    void* frames[maxFrames];
    const int count = ::backtrace(frames, maxFrames);
    line.text("; backtrace:");
    for (int i = skip; i < count; ++i) {
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
        Dl_info info{};
        line.text(" ");
        if (::dladdr(frames[i], &info) == 0 || !info.dli_fname) {
            line.hex(address);
            continue;
        }
        line.text(baseName(info.dli_fname));
        if (info.dli_sname && info.dli_saddr) {
            line.text("(");
            line.text(info.dli_sname);
            line.text("+");
            line.hex(address - reinterpret_cast<std::uintptr_t>(info.dli_saddr));
            line.text(")");
        } else {
            line.text("+");
            line.hex(address - reinterpret_cast<std::uintptr_t>(info.dli_fbase));
        }
    }
}

void onFatalSignal(int number) {
    // A handler that hangs (the loader's lock held by the crashed code) must not keep the game alive.
    ::alarm(5);
    if (!reported.exchange(true)) {
        Line line;
        line.text("CRASH: ");
        for (const FatalSignal& s : fatalSignals) {
            if (s.number != number) continue;
            line.text(s.name);
            line.text(" (");
            line.text(s.meaning);
            line.text(")");
        }
        appendBacktrace(line, 2);  // itself and this handler; the signal trampoline comes next
        line.send();
    }
    // The handler was reset to the default on entry: the process now ends by the same signal.
    ::raise(number);
}

[[noreturn]] void onTerminate() {
    std::string what = "an exception that is not a std::exception";
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
    } else {
        what = "std::terminate without an exception";
    }
    if (!reported.exchange(true)) {
        Line line;
        line.text("CRASH: uncaught exception: ");
        line.text(what.c_str());
        appendBacktrace(line, 1);
        line.send();
    }
    std::abort();
}

}  // namespace

void setCrashLogFile(int fd) { logFd = fd; }

void installCrashReport() {
    // The first backtrace loads the unwinder, which allocates: do that now, not inside a handler.
    void* warmUp[1];
    ::backtrace(warmUp, 1);
    // A stack of its own, so that a stack overflow can still be reported.
    static char alternateStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const FatalSignal& s : fatalSignals) ::sigaction(s.number, &action, nullptr);
    std::set_terminate(onTerminate);
}

}  // namespace cw
