/*
 * Turns one line of text into a checked Command, or into an error value, without touching a game.
 * The line is cut into words, the grammar table decides whether the command exists and how many
 * arguments it takes, and the switch in parseCommand converts those arguments. The count check
 * must come before the switch, because the cases index the words without testing the size again.
 * The tables never change once built, so one call leaves nothing behind for the next.
 */
#include "app/console_command.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/strict_numbers.h"

namespace {

// Compares against a fixed set instead of asking std::isspace, which depends on the locale and is
// undefined for negative char values. Bytes of UTF-8 letters therefore stay inside their word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

struct Grammar {
    const char* word;
    CommandKind kind;
    const char* arguments;  // as the usage shows them; also fixes how many words are expected
    // Both limits are inclusive and leave out the command word: get-child has 2 and 3, so its
    // INDEX must be there and its NAME may be missing.
    std::size_t least, most;
};

// The row order is also the order of commandWords and of the unknown-command message. A new
// command with one plain text argument needs only a kind and a row here to be parsed; others need
// a case in parseCommand too.
const std::vector<Grammar>& grammar() {
    static const std::vector<Grammar> table{
        {"frames", CommandKind::frames, "N", 1, 1},
        {"wait", CommandKind::wait, "S", 1, 1},
        {"click", CommandKind::click, "NAME", 1, 1},
        {"click-child", CommandKind::clickChild, "PARENT INDEX", 2, 2},
        {"pointer", CommandKind::pointer, "down|drag|up NAME X Y", 4, 4},
        {"tap", CommandKind::tap, "X Y", 2, 2},
        {"key", CommandKind::key, "back|escape|up|down|left|right|tab|shift-tab|return|page-up|page-down|home|end", 1,
         1},
        {"tilt", CommandKind::tilt, "X Y Z", 3, 3},
        {"move", CommandKind::move, "NAME X Y Z", 4, 4},
        {"get", CommandKind::get, "NAME", 1, 1},
        {"get-child", CommandKind::getChild, "PARENT INDEX [NAME]", 2, 3},
        {"count", CommandKind::count, "TAG", 1, 1},
        {"tagged", CommandKind::tagged, "TAG", 1, 1},
        {"state", CommandKind::state, "", 0, 0},
        {"prefs", CommandKind::prefs, "KEY", 1, 1},
        {"sounds", CommandKind::sounds, "", 0, 0},
        {"log", CommandKind::log, "", 0, 0},
        {"opened", CommandKind::opened, "", 0, 0},
        {"ad", CommandKind::adClose, "close", 1, 1},
        {"restart", CommandKind::restart, "", 0, 0},
        {"screenshot", CommandKind::screenshot, "FILE", 1, 1},
        {"quit", CommandKind::quit, "", 0, 0},
    };
    return table;
}

// The keys of `key`, as the window's keyboard has them: Escape is the back key and cancels.
struct ConsoleKey {
    const char* name;
    bool back;
    std::optional<cw::NavigationKey> navigation;
};
// These names are repeated in the `key` row of the grammar and in parseCommand's error text, so a
// change to one belongs in all three.
constexpr ConsoleKey consoleKeys[] = {
    {"back", true, std::nullopt},
    {"escape", true, cw::NavigationKey::cancel},
    {"up", false, cw::NavigationKey::up},
    {"down", false, cw::NavigationKey::down},
    {"left", false, cw::NavigationKey::left},
    {"right", false, cw::NavigationKey::right},
    {"tab", false, cw::NavigationKey::next},
    {"shift-tab", false, cw::NavigationKey::previous},
    {"return", false, cw::NavigationKey::press},
    {"page-up", false, cw::NavigationKey::pageUp},
    {"page-down", false, cw::NavigationKey::pageDown},
    {"home", false, cw::NavigationKey::first},
    {"end", false, cw::NavigationKey::last},
};

// The command inside keeps its default values, so a caller must look at the outcome before using
// it.
ParsedCommand failure(const std::string& word, const std::string& reason) {
    ParsedCommand parsed;
    parsed.outcome = ParsedCommand::Outcome::error;
    parsed.error = word + ": " + reason;
    return parsed;
}

// Reads the numbers of `words` from `first` on into `out`; returns the first word that is not one.
const std::string* readReals(const std::vector<std::string>& words, std::size_t first, float* out,
                             int count) {
    // The words up to `first + count` must exist; the grammar's counts see to that. The returned
    // pointer refers into `words` and lives only as long as they do, and on failure `out` may be
    // partly filled.
    for (int i = 0; i < count; ++i) {
        const std::string& word = words[first + i];
        const std::optional<double> value = parseReal(word);
        // The size is checked before narrowing to float: 1e9 is accepted, while 2e9 is reported
        // like a word that is no number.
        if (!value || std::fabs(*value) > 1e9) return &word;
        out[i] = static_cast<float>(*value);
    }
    return nullptr;
}

}  // namespace

// A quote opens a quoted word only at the word's start: `a"b` is one plain word with the quote
// kept, and `""` gives an empty word that still counts as an argument. On an error, `words` holds
// just the words finished before it.
SplitLine splitWords(std::string_view line) {
    SplitLine split;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Other backslashes are kept as they are, so "a\b" keeps its backslash. One at the
                // very end of the line has nothing to escape and leaves the quote unclosed.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    word += line[i++];
                else
                    word += c;
            }
            if (!closed) {
                split.error = "a double quote is not closed";
                return split;
            }
            // Without this, `"a"b` would silently become the two words a and b.
            if (i < line.size() && !isBlank(line[i])) {
                split.error = "a closing double quote must be followed by a blank";
                return split;
            }
        } else {
            while (i < line.size() && !isBlank(line[i])) word += line[i++];
        }
        split.words.push_back(std::move(word));
    }
    return split;
}

const std::vector<std::string>& commandWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> list;
        for (const Grammar& g : grammar()) list.emplace_back(g.word);
        return list;
    }();
    return words;
}

ParsedCommand parseCommand(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && isBlank(line[first])) ++first;
    // The default outcome is skip. A '#' further along the line starts no comment; it is part of
    // an ordinary word.
    if (first == line.size() || line[first] == '#') return {};

    SplitLine split = splitWords(line);
    std::vector<std::string>& words = split.words;
    // There may be no word at all when the first one is the badly quoted one: for `"abc` the error
    // is then named after the rest of the line.
    const std::string word = words.empty() ? std::string(line.substr(first)) : words.front();
    if (!split.error.empty()) return failure(word, split.error);

    const Grammar* g = nullptr;
    for (const Grammar& candidate : grammar())
        if (word == candidate.word) g = &candidate;
    if (!g) {
        std::string known;
        for (const std::string& w : commandWords()) known += (known.empty() ? "" : ", ") + w;
        return failure(word, "unknown command (the commands are " + known + ")");
    }
    // Cannot wrap below zero: a line that is not blank and split without an error has at least one
    // word.
    const std::size_t given = words.size() - 1;
    if (given < g->least || given > g->most) {
        // For a bare get-child this gives "expects 'get-child PARENT INDEX [NAME]', got 0
        // arguments"; a command without arguments shows just its word, with no trailing space.
        const std::string shape =
            std::string(g->word) + (*g->arguments ? std::string(" ") + g->arguments : "");
        return failure(word, "expects '" + shape + "', got " + std::to_string(given) + " argument" +
                                 (given == 1 ? "" : "s"));
    }

    ParsedCommand parsed;
    parsed.outcome = ParsedCommand::Outcome::command;
    Command& c = parsed.command;
    c.kind = g->kind;
    c.word = word;
    // Accepts 0 to `high`, both included, and stores the number only when it fits.
    const auto wholeAt = [&](std::size_t at, long long high) -> bool {
        const std::optional<long long> n = parseWhole(words[at]);
        if (!n || *n < 0 || *n > high) return false;
        c.number = *n;
        return true;
    };

    switch (c.kind) {
    case CommandKind::frames:
        if (!wholeAt(1, maxFramesPerCommand))
            return failure(word, "N must be a whole number from 0 to " + std::to_string(maxFramesPerCommand) +
                                     ", not '" + words[1] + "'");
        break;
    case CommandKind::wait: {
        const std::optional<double> s = parseReal(words[1]);
        // Both ends are allowed. The message spells the limit out, so it has to follow any change
        // of maxWaitSeconds.
        if (!s || *s < 0.0 || *s > maxWaitSeconds)
            return failure(word, "S must be a number of seconds from 0 to 100000, not '" + words[1] + "'");
        c.seconds = *s;
        break;
    }
    case CommandKind::clickChild:
    case CommandKind::getChild:
        c.name = words[1];
        // Only the form is checked here; whether such a child exists can be told only when the
        // command runs against the scene.
        if (!wholeAt(2, 1'000'000))
            return failure(word, "INDEX must be a whole number from 0, not '" + words[2] + "'");
        if (words.size() > 3) c.childName = words[3];
        break;
    case CommandKind::pointer: {
        if (words[1] == "down")
            c.phase = cw::PointerPhase::down;
        else if (words[1] == "drag")
            c.phase = cw::PointerPhase::drag;
        else if (words[1] == "up")
            c.phase = cw::PointerPhase::up;
        else
            return failure(word, "the phase must be down, drag or up, not '" + words[1] + "'");
        c.name = words[2];
        // The coordinates are read by the `tap` case, which picks the starting word by kind: X is
        // word 3 in `pointer down NAME X Y` and word 1 in `tap X Y`.
        [[fallthrough]];
    }
    case CommandKind::tap: {
        float xy[2];
        if (const std::string* bad = readReals(words, c.kind == CommandKind::tap ? 1 : 3, xy, 2))
            return failure(word, "X and Y must be numbers of pixels, not '" + *bad + "'");
        c.vector = {xy[0], xy[1], 0.0f};
        break;
    }
    case CommandKind::key: {
        const auto* known = std::find_if(std::begin(consoleKeys), std::end(consoleKeys),
                                         [&](const ConsoleKey& k) { return words[1] == k.name; });
        if (known == std::end(consoleKeys))
            return failure(word, "the keys are back, escape, up, down, left, right, tab, shift-tab, return, "
                                 "page-up, page-down, home and end, not '" + words[1] + "'");
        c.name = words[1];
        c.back = known->back;
        c.navigation = known->navigation;
        break;
    }
    case CommandKind::adClose:
        if (words[1] != "close") return failure(word, "the only advertisement command is 'ad close'");
        break;
    case CommandKind::tilt:
    case CommandKind::move: {
        // NAME sits before the numbers of `move`, which moves them one word along compared with
        // `tilt`.
        const std::size_t at = c.kind == CommandKind::move ? 2 : 1;
        if (c.kind == CommandKind::move) c.name = words[1];
        float xyz[3];
        if (const std::string* bad = readReals(words, at, xyz, 3))
            return failure(word, "X, Y and Z must be numbers, not '" + *bad + "'");
        c.vector = {xyz[0], xyz[1], xyz[2]};
        break;
    }
    default:
        // Serves click, get, count, tagged, prefs and screenshot, whose single argument is free
        // text. Commands without arguments leave the name empty.
        if (given == 1) c.name = words[1];
        break;
    }
    return parsed;
}
