#pragma once
// The console's command lines, read from a file descriptor (standard input, or the --script file) while
// also watching for a termination signal, so that a console waiting for its next command still ends, and
// saves, when the process is asked to.
#include <optional>
#include <string>

class ConsoleInput {
public:
    // `fd` stays owned by the caller.
    explicit ConsoleInput(int fd) : fd_(fd) {}

    // The next line without its line break; none at the end of the input, on a reading error (then
    // `error()` names it) or once a termination signal has arrived. A last line without a line break
    // counts as a line.
    std::optional<std::string> nextLine();
    const std::string& error() const { return error_; }

private:
    bool fill();  // reads more into buffer_; false at the end, on an error or on a
                  // signal

    int fd_;
    std::string buffer_;
    bool ended_ = false;
    std::string error_;
};
