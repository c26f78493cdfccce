#pragma once
// Runs console commands on a GameSession, as a player (or a tester) would play it.
// - A query prints exactly one JSON line; an action prints nothing unless it fails.
// - A command that cannot be carried out prints {"error": "<command>: <reason>"}; the run goes on,
//   and anyFailed() then reports true (the console's exit status 1).
// - Every line passes the Redactor before it reaches the sink; the sink is expected to flush.
// The session, the log capture and the redactor must outlive the runner.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/console_command.h"
#include "app/console_output.h"

class GameSession;
class ConsoleScreenshots;

class ConsoleRunner {
public:
    using LineSink = std::function<void(const std::string&)>;

    ConsoleRunner(GameSession& session, LogCapture& log, const Redactor& redactor, LineSink out);
    ~ConsoleRunner();
    ConsoleRunner(const ConsoleRunner&) = delete;
    ConsoleRunner& operator=(const ConsoleRunner&) = delete;

    // Parses and runs one line of a script; blank lines and comments do nothing.
    void runLine(std::string_view line);
    void run(const Command& command);
    // A line that is not run (too long to read): {"error": "line: <reason>"}, as a failed command.
    void refuseLine(const std::string& reason) { fail("line", reason); }

    bool anyFailed() const { return failed_; }
    // `quit` ran, or the settings panel's Quit was chosen.
    bool quitRequested() const;

private:
    void print(ConsoleJson value);
    void fail(const std::string& word, const std::string& reason);

    void click(const Command& c);
    void clickChild(const Command& c);
    void pointer(const Command& c);
    void tap(const Command& c);
    void move(const Command& c);
    void get(const Command& c);
    void getChild(const Command& c);
    void tagged(const Command& c);
    void prefs(const Command& c);
    void sounds(const Command& c);
    void opened();
    void adClose(const Command& c);
    void restart();
    void screenshot(const Command& c);
    void state(const Command& c);

    GameSession& session_;
    LogCapture& log_;
    const Redactor& redactor_;
    LineSink out_;
    std::unique_ptr<ConsoleScreenshots> screenshots_;  // made on the first `screenshot`
    // Started requests and opened addresses already reported by `opened`.
    std::size_t requestsSeen_ = 0;
    std::size_t addressesSeen_ = 0;
    bool failed_ = false;
    bool quit_ = false;
};

// The shared state that `state` prints, for the session's running game.
ConsoleJson sharedStateJson(GameSession& session);
