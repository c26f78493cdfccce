#pragma once
// Keeps the log lines written while the object lives, and keeps them off stderr; the log goes back to
// stderr, with no observer, when it goes. One at a time: the log has a single observer.
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace cw::test {

class LogCapture {
public:
    LogCapture() {
        setLogToStderr(false);
        setLogObserver([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() {
        setLogObserver({});
        setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines so far, oldest first; a test may clear them between steps.
    std::vector<std::string>& lines() { return lines_; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace cw::test
