// The console's line parser: a pure function from a line to a command or an error.
#include <gtest/gtest.h>

#include "app/console_command.h"

namespace {

using Outcome = ParsedCommand::Outcome;

// Skip is an outcome of its own, neither a command nor an error. The last two lines show that the
// mark may be indented and needs no blank after it.
TEST(ConsoleParser, SkipsBlankLinesAndComments) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "#frames x"})
        EXPECT_EQ(parseCommand(line).outcome, Outcome::skip) << '"' << line << '"';
}

TEST(ConsoleParser, ReadsEveryCommandShape) {
    // A command that takes no name or no number leaves that field at its default, so the table
    // expects an empty string or 0 there.
    struct Case {
        const char* line;
        CommandKind kind;
        const char* name;
        long long number;
    };
    // Blanks around and between words don't count, while quotes keep them inside one argument.
    // Without the C++ escapes the first get line reads get "a \"quoted\" name": a backslash within
    // quotes keeps the next quote as text, giving the name a "quoted" name.
    const Case cases[] = {
        {"frames 12", CommandKind::frames, "", 12},
        {"  click   playButton  ", CommandKind::click, "playButton", 0},
        {"click-child \"content panel\" 2", CommandKind::clickChild, "content panel", 2},
        {"get \"a \\\"quoted\\\" name\"", CommandKind::get, "a \"quoted\" name", 0},
        {"get-child \"shop content panel\" 13 price", CommandKind::getChild, "shop content panel", 13},
        {"count fish", CommandKind::count, "fish", 0},
        {"tagged piranha", CommandKind::tagged, "piranha", 0},
        {"prefs gameLock2", CommandKind::prefs, "gameLock2", 0},
        {"screenshot \"/tmp/a b.png\"", CommandKind::screenshot, "/tmp/a b.png", 0},
        {"key back", CommandKind::key, "back", 0},
        {"ad close", CommandKind::adClose, "", 0},
        {"state", CommandKind::state, "", 0},
        {"quit", CommandKind::quit, "", 0},
    };
    for (const Case& c : cases) {
        const ParsedCommand parsed = parseCommand(c.line);
        // Stops the test at a refused line, because the fields of its command would say nothing.
        ASSERT_EQ(parsed.outcome, Outcome::command) << c.line << ": " << parsed.error;
        EXPECT_EQ(parsed.command.kind, c.kind) << c.line;
        EXPECT_EQ(parsed.command.name, c.name) << c.line;
        EXPECT_EQ(parsed.command.number, c.number) << c.line;
    }
    // The table has no column for the second name of get-child, so it is checked here.
    EXPECT_EQ(parseCommand("get-child \"shop content panel\" 13 price").command.childName, "price");
}

// The window's keys: Escape is the back key and cancels; the others move or press the focus.
TEST(ConsoleParser, KeysAreTheBackKeyOrANavigationKey) {
    struct Case {
        const char* line;
        bool back;
        std::optional<cw::NavigationKey> navigation;
    };
    // The word back sets only the back flag, while escape sets the flag and a navigation key as
    // well. Code that reads the command has to look at both fields, as neither one rules out the
    // other.
    for (const Case& c : {Case{"key back", true, std::nullopt}, Case{"key escape", true, cw::NavigationKey::cancel},
                          Case{"key shift-tab", false, cw::NavigationKey::previous},
                          Case{"key return", false, cw::NavigationKey::press},
                          Case{"key end", false, cw::NavigationKey::last}}) {
        const ParsedCommand parsed = parseCommand(c.line);
        ASSERT_EQ(parsed.outcome, Outcome::command) << c.line << ": " << parsed.error;
        EXPECT_EQ(parsed.command.back, c.back) << c.line;
        EXPECT_EQ(parsed.command.navigation, c.navigation) << c.line;
    }
}

TEST(ConsoleParser, ReadsNumbersOfWaitTiltMoveAndPointer) {
    EXPECT_DOUBLE_EQ(parseCommand("wait 2.5").command.seconds, 2.5);
    const Command tilt = parseCommand("tilt 0.3 -0.5 -0.87").command;
    EXPECT_FLOAT_EQ(tilt.vector.x, 0.3f);
    EXPECT_FLOAT_EQ(tilt.vector.y, -0.5f);
    EXPECT_FLOAT_EQ(tilt.vector.z, -0.87f);
    const Command move = parseCommand("move Player 1 2 3").command;
    EXPECT_EQ(move.name, "Player");
    EXPECT_EQ(move.vector, (cw::Vec3{1.0f, 2.0f, 3.0f}));
    // The phase comes first, then the name of the target, then X and Y, which land in the first
    // two parts of the vector.
    const Command drag = parseCommand("pointer drag myJoystickPanel 640 120.5").command;
    EXPECT_EQ(drag.phase, cw::PointerPhase::drag);
    EXPECT_EQ(drag.name, "myJoystickPanel");
    EXPECT_FLOAT_EQ(drag.vector.y, 120.5f);
    const ParsedCommand tap = parseCommand("tap 1209 54.5");
    EXPECT_EQ(tap.command.kind, CommandKind::tap);
    // An exact comparison works because 1209 and 54.5 have exact float forms. Tap takes two
    // numbers, so z stays 0.
    EXPECT_EQ(tap.command.vector, (cw::Vec3{1209.0f, 54.5f, 0.0f}));
    // The command word is not counted as an argument, and the whole text is compared, down to the
    // singular for one.
    EXPECT_EQ(parseCommand("tap 3").error, "tap: expects 'tap X Y', got 1 argument");
}

// Every refused line names its command and says why; the runner prints that as the error.
TEST(ConsoleParser, RefusesWithTheCommandAndTheReason) {
    // The prefix has to open the error, while the other text may stand anywhere in it.
    struct Case {
        const char* line;
        const char* prefix;
        const char* mentions;
    };
    // Numbers must be used up to their last character, so 1.5 is no frame count. The twenty nines
    // exceed a 64-bit integer, whose limit is about 9.2e18, and are refused rather than wrapped.
    // The words nan and inf are refused too, although the standard C number readers accept them.
    // An unquoted path with a blank in it counts as two arguments.
    const Case cases[] = {
        {"jump 3", "jump: ", "unknown command"},
        {"frames", "frames: ", "expects 'frames N'"},
        {"frames 1 2", "frames: ", "got 2 arguments"},
        {"frames x", "frames: ", "'x'"},
        {"frames -1", "frames: ", "'-1'"},
        {"frames 1.5", "frames: ", "'1.5'"},
        {"frames 99999999999999999999", "frames: ", "whole number"},
        {"wait abc", "wait: ", "'abc'"},
        {"wait nan", "wait: ", "'nan'"},
        {"wait -2", "wait: ", "'-2'"},
        {"tilt 1 2", "tilt: ", "expects 'tilt X Y Z'"},
        {"tilt 1 inf 0", "tilt: ", "'inf'"},
        {"move Player 1 2 z", "move: ", "'z'"},
        {"click-child panel two", "click-child: ", "'two'"},
        {"pointer press pad 1 2", "pointer: ", "down, drag or up"},
        {"key insert", "key: ", "'insert'"},
        {"ad open", "ad: ", "ad close"},
        {"get \"unclosed", "get: ", "not closed"},
        {"get \"a\"b", "get: ", "followed by a blank"},
        {"state now", "state: ", "got 1 argument"},
        {"screenshot /tmp/a b.png", "screenshot: ", "got 2 arguments"},
    };
    for (const Case& c : cases) {
        const ParsedCommand parsed = parseCommand(c.line);
        ASSERT_EQ(parsed.outcome, Outcome::error) << c.line;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the error begins with the prefix.
        EXPECT_EQ(parsed.error.rfind(c.prefix, 0), 0u) << c.line << " -> " << parsed.error;
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << c.line << " -> " << parsed.error;
    }
}

// Any text at all gives one of the three outcomes, and an error always has a text (a small fuzz).
TEST(ConsoleParser, NeverFailsSilentlyOnArbitraryText) {
    // Mixes blanks, quotes, backslashes, comment marks and digits with the byte 0xff, which is
    // never valid in UTF-8 and is negative where char is signed.
    const std::string alphabet = "ab \"\\#-.0123456789\t\xff";
    // A fixed start makes every run try the same lines, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        std::string line;
        // Lengths run from 0 to 23; the first line has 12345 % 24 = 9 characters.
        const int length = static_cast<int>(state % 24);
        for (int k = 0; k < length; ++k) {
            state = state * 1664525u + 1013904223u;
            // Takes the upper bits, because the low bits of a generator of this kind repeat after
            // a few steps.
            line += alphabet[(state >> 16) % alphabet.size()];
        }
        // Random text rarely spells a command, so about a third of the lines get a real command
        // word in front to reach the reading of arguments.
        if (state % 3 == 0) line = commandWords()[state % commandWords().size()] + " " + line;
        const ParsedCommand parsed = parseCommand(line);
        if (parsed.outcome == Outcome::error) {
            EXPECT_FALSE(parsed.error.empty()) << line;
        }
        // Steps once more between lines. If state is a multiple of 24 the length is 0 and the
        // inner loop leaves state alone, so without this step all later rounds would try the same
        // line.
        state = state * 1664525u + 1013904223u;
    }
}

}  // namespace
