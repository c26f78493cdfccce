#pragma once
// The console's command lines, read from a file descriptor (standard input, or the --script file) while
// also watching for a termination signal, so that a console waiting for its next command still ends, and
// saves, when the process is asked to.
//
// A line is at most `maxLineBytes` long: a longer one is handed on once, as soon as it is too long, as a
// line marked `tooLong` (without its text), and the rest of it is read past to its line break without
// being kept. So an input without line breaks (`--script /dev/zero`) never grows the memory, and
// reading takes time in step with the input's length.
#include <cstddef>
#include <optional>
#include <string>

struct ConsoleLine {
    std::string text;      // without its line break; empty when tooLong
    bool tooLong = false;  // the line was longer than ConsoleInput::maxLineBytes and is skipped
};

class ConsoleInput {
public:
    static constexpr std::size_t maxLineBytes = std::size_t{1} << 20;

    // `fd` stays owned by the caller.
    explicit ConsoleInput(int fd) : fd_(fd) {}

    // The next line; none at the end of the input, on a reading error (then `error()` names it) or once
    // a termination signal has arrived. A last line without a line break counts as a line.
    std::optional<ConsoleLine> nextLine();
    const std::string& error() const { return error_; }

private:
    bool fill();  // reads more into buffer_; false at the end, on an error or on a signal

    int fd_;
    std::string buffer_;
    std::size_t start_ = 0;    // where the line being read begins in buffer_
    std::size_t scanned_ = 0;  // buffer_ from start_ up to here holds no line break
    bool skipping_ = false;    // the line being read was refused: its bytes are dropped as they come
    bool ended_ = false;
    std::string error_;
};
