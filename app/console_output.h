#pragma once
// Where the console's lines go. Every JSON line and every diagnostic passes a Redactor first, so the
// device identifier (the key of the player's saved game) never reaches any output, whatever a game
// module logs or a label holds.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Keeps keys in the order they are written, so a line reads {"tag": T, "count": N}.
using ConsoleJson = nlohmann::ordered_json;

namespace cw {
class LogFile;
}

class Redactor {
public:
    // Texts shorter than this are not secrets worth hiding and would mangle ordinary words.
    static constexpr std::size_t shortestSecret = 4;
    static constexpr const char* mask = "[device id]";

    void addSecret(const std::string& secret);
    std::string apply(std::string text) const;
    // Masks the secrets inside every string and object key of `value`.
    void apply(ConsoleJson& value) const;

private:
    std::vector<std::string> secrets_;
};

// One JSON value as one compact line (invalid UTF-8 in a label is replaced, never a failure).
std::string jsonLine(const ConsoleJson& value);

// The game's log while the console runs: each line is masked, written to standard error at once and
// kept for the `log` command. Installing it turns off the engine's own standard-error output, which
// could not be masked; destroying it restores that. Quiet lines (cw::logQuietly) go to the log file
// alone.
class LogCapture {
public:
    explicit LogCapture(const Redactor& redactor, bool toStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines logged since the last call, oldest first.
    std::vector<std::string> take();

    // From now on every line also goes to `file` (none: nothing changes), masked like the others; the
    // lines logged since the last take() are written to it first.
    void keepIn(std::unique_ptr<cw::LogFile> file);

private:
    const Redactor& redactor_;
    bool toStderr_;
    std::unique_ptr<cw::LogFile> file_;
    std::mutex mutex_;  // the lifecycle filter may log from another thread
    std::vector<std::string> lines_;
    static constexpr std::size_t quietKeptBeforeFile = 100;
    std::vector<std::string> quietBeforeFile_;  // quiet lines that came before the file
};
