#pragma once
// The console's language: one command a line. Words are separated by blanks; a word that holds blanks
// is written in double quotes ("content panel"), where \" and \\ stand for a quote and a backslash.
// Blank lines and lines whose first non-blank character is '#' are skipped.
//
// parseCommand is a pure function from a line to a Command (or an error naming the command and the
// reason), so it can be tested and fuzzed without a game.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/math.h"

enum class CommandKind {
    frames,      // frames N
    wait,        // wait S
    click,       // click NAME
    clickChild,  // click-child PARENT INDEX
    pointer,     // pointer down|drag|up NAME X Y
    tap,         // tap X Y
    key,         // key back|escape|up|down|left|right|tab|shift-tab|return|page-up|page-down|home|end
    tilt,        // tilt X Y Z
    move,        // move NAME X Y Z
    get,         // get NAME
    getChild,    // get-child PARENT INDEX [NAME]
    count,       // count TAG
    tagged,      // tagged TAG
    state,
    prefs,  // prefs KEY
    sounds,
    log,
    opened,
    adClose,  // ad close
    restart,
    screenshot,  // screenshot FILE
    quit,
};

struct Command {
    CommandKind kind = CommandKind::state;
    std::string word;       // the command word as written ("click-child"), for messages
    std::string name;       // NAME, PARENT, TAG, KEY or FILE
    std::string childName;  // get-child's optional descendant NAME
    long long number = 0;   // frames N, INDEX
    double seconds = 0.0;   // wait S
    cw::Vec3 vector{0.0f};  // tilt and move: (X, Y, Z); pointer and tap: (X, Y, 0)
    cw::PointerPhase phase = cw::PointerPhase::down;
    // key: the back key goes down (back, escape), and the navigation key it is (escape: cancel).
    bool back = false;
    std::optional<cw::NavigationKey> navigation;
};

struct ParsedCommand {
    enum class Outcome { skip, command, error };
    Outcome outcome = Outcome::skip;
    Command command;
    std::string error;  // "<command>: <reason>" when outcome is error
};

// Limits that keep one line from running for ever.
constexpr long long maxFramesPerCommand = 10'000'000;
constexpr double maxWaitSeconds = 100'000.0;

ParsedCommand parseCommand(std::string_view line);

// The words of a line after quoting, or an error for an unterminated quote.
struct SplitLine {
    std::vector<std::string> words;
    std::string error;
};
SplitLine splitWords(std::string_view line);

// The command words, in the order the help lists them.
const std::vector<std::string>& commandWords();
