/*
 * Turns the command line into an AppOptions, or into one error text. A table holds a rule for each
 * option: its name, whether it takes a value, and a function that checks the value and stores it.
 * parseOptions walks the arguments, looks each one up in the table and stops at the first error.
 * Combinations are judged only after the walk, so the order of different options does not matter.
 * When an option is repeated, the later value replaces the earlier one.
 */
#include "app/options.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>

#include "app/strict_numbers.h"
#include "ui/languages.h"

namespace {

// The position is the game's number, so "glass" is 2 and reordering the names would change what
// --games 2 plays. The usage text and the error of --games spell out the same names and the range
// 0 to 5, and must be changed along with this list.
constexpr std::array<const char*, 6> gameNames{"swim", "bubbles", "glass", "piranha", "hoops", "gems"};
// The fish sweep of the drawing benchmarks goes up to 30,000.
constexpr long long maxExtraFish = 30000;

// What the options set besides AppOptions itself, settled once every option is read.
struct Flags {
    // Kept out of AppOptions because the mode also depends on --headless and --script, which may
    // come later on the command line.
    bool demo = false;
};

// Applies one option's value; returns an error text, empty when the value is good.
using Apply = std::function<std::string(AppOptions&, Flags&, const std::string& value)>;

// The name includes its leading dashes. When takesValue is false, apply gets an empty string that
// means nothing.
struct OptionRule {
    const char* name;
    bool takesValue;
    Apply apply;
};

// An option without a value.
template <class Set>
Apply act(Set set) {
    // Wraps a plain setter in the common signature; such an option cannot fail, so the error is
    // empty.
    return [set](AppOptions& o, Flags& f, const std::string&) {
        set(o, f);
        return std::string();
    };
}

// An option naming a file or a folder: an empty name is refused, since it would name the working folder.
template <class Field>
Apply path(const char* option, const char* what, Field field) {
    // The lambda copies the two pointers, not their text, and lives as long as the static table,
    // so both must be string literals. field must return a reference to the member; with a copy
    // the assignment below would be lost.
    return [option, what, field](AppOptions& o, Flags&, const std::string& v) {
        if (v.empty()) return std::string(option) + " needs " + what;
        field(o) = v;
        return std::string();
    };
}

// Writes out only on success and returns an empty text then. Text that is no number and a number
// out of range get the same message: 367 for --day-of-year gives "--day-of-year takes a whole
// number from 1 to 366, not '367'".
std::string wholeInRange(const char* option, const std::string& text, long long low, long long high,
                         long long& out) {
    const std::optional<long long> n = parseWhole(text);
    if (n && *n >= low && *n <= high) {
        out = *n;
        return {};
    }
    return std::string(option) + " takes a whole number from " + std::to_string(low) + " to " +
           std::to_string(high) + ", not '" + text + "'";
}

// "1280x640" splits at the first 'x' into 1280 and 640. The separator must be a small x, and both
// sides must lie in 1 to 16384, which also makes the casts to int lossless.
std::optional<AppOptions::Size> parseSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const std::optional<long long> w = parseWhole(std::string_view(text).substr(0, x));
    const std::optional<long long> h = parseWhole(std::string_view(text).substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return std::nullopt;
    return AppOptions::Size{static_cast<int>(*w), static_cast<int>(*h)};
}

// Fills games in the order given, repeats included. For "swim,5" the first piece ends at the comma
// and gives 0; the second finds no comma, so its end is clamped to the text's length, and gives 5.
// On false, games holds whatever was read before the bad piece.
bool parseGames(const std::string& text, std::vector<int>& games) {
    games.clear();
    std::size_t start = 0;
    // With <= rather than <, an empty text or the empty piece after a trailing comma is still
    // looked up as a name instead of being skipped silently.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::optional<int> game = gameNumberFromName(text.substr(start, comma - start));
        if (!game) return false;
        games.push_back(*game);
        start = comma + 1;
    }
    return !games.empty();
}

// Built on the first call and returned by reference afterwards, so the begin() and end() that
// parseOptions takes from separate calls belong to the same vector.
const std::vector<OptionRule>& optionTable() {
    // Paired options such as --fullscreen and --windowed write the same field, so the last one
    // given wins. With neither of the smooth-edges pair, that field stays unset and the window run
    // falls back to the player's saved choice.
    static const std::vector<OptionRule> table{
        {"--help", false, act([](AppOptions& o, Flags&) { o.help = true; })},
        {"--version", false, act([](AppOptions& o, Flags&) { o.version = true; })},
        {"--headless", false, act([](AppOptions& o, Flags&) { o.headless = true; })},
        {"--demo", false, act([](AppOptions&, Flags& f) { f.demo = true; })},
        {"--verbose", false, act([](AppOptions& o, Flags&) { o.verbose = true; })},
        {"--fullscreen", false, act([](AppOptions& o, Flags&) { o.fullscreen = true; })},
        {"--windowed", false, act([](AppOptions& o, Flags&) { o.fullscreen = false; })},
        {"--no-sound", false, act([](AppOptions& o, Flags&) { o.session.sound = false; })},
        {"--smooth-edges", false, act([](AppOptions& o, Flags&) { o.session.smoothEdges = true; })},
        {"--no-smooth-edges", false, act([](AppOptions& o, Flags&) { o.session.smoothEdges = false; })},
        {"--script", true, path("--script", "a file name", [](AppOptions& o) -> auto& { return o.script; })},
        {"--data-dir", true,
         path("--data-dir", "a folder name", [](AppOptions& o) -> auto& { return o.session.dataDir; })},
        {"--settings", true,
         path("--settings", "a file name", [](AppOptions& o) -> auto& { return o.session.settingsFile; })},
        {"--device-id", true,
         [](AppOptions& o, Flags&, const std::string& v) {
             if (v.empty()) return std::string("--device-id needs a non-empty text");
             o.session.deviceId = v;
             return std::string();
         }},
        {"--seed", true,
         [](AppOptions& o, Flags&, const std::string& v) {
             // The seed may use all 64 bits, and the upper half of that range does not fit the
             // long long of wholeInRange, so it has a parser and a message of its own.
             const std::optional<std::uint64_t> seed = parseUnsigned(v);
             if (!seed) return "--seed takes a whole number from 0 to 18446744073709551615, not '" + v + "'";
             o.session.seed = *seed;
             return std::string();
         }},
        {"--day-of-year", true,
         [](AppOptions& o, Flags&, const std::string& v) {
             long long day = 0;
             // The field is touched only when the check passed, so a refused day leaves it as it
             // was.
             std::string error = wholeInRange("--day-of-year", v, 1, 366, day);
             if (error.empty()) o.session.dayOfYear = static_cast<int>(day);
             return error;
         }},
        {"--fish", true,
         [](AppOptions& o, Flags&, const std::string& v) {
             long long fish = 0;
             std::string error = wholeInRange("--fish", v, 0, maxExtraFish, fish);
             if (error.empty()) o.session.extraFish = static_cast<int>(fish);
             return error;
         }},
        {"--frames", true,
         [](AppOptions& o, Flags&, const std::string& v) {
             long long frames = 0;
             // Zero frames is refused, and the upper limit of 1,000,000,000 still fits a 32-bit
             // int, so the cast below keeps the value.
             std::string error = wholeInRange("--frames", v, 1, 1000000000, frames);
             if (error.empty()) o.quitAfterFrames = static_cast<int>(frames);
             return error;
         }},
        {"--lang", true,
         [](AppOptions& o, Flags&, const std::string& v) {
             // The text is stored as typed, "auto" included; nothing is resolved to a language
             // here.
             if (v == languages::automatic || languages::match(v)) {
                 o.session.language = v;
                 return std::string();
             }
             std::string codes;
             // Each code brings its own leading comma, so the list reads on from "auto" in the
             // message and follows the language table by itself.
             for (const languages::Language& l : languages::all()) codes += ", " + std::string(l.code);
             return "--lang takes auto" + codes + ", not '" + v + "'";
         }},
        {"--dpi", true,
         [](AppOptions& o, Flags&, const std::string& v) {
             const std::optional<double> dpi = parseReal(v);
             // Both ends are accepted, so 0 is a valid density here.
             if (!dpi || *dpi < 0.0 || *dpi > 10000.0)
                 return "--dpi takes a number from 0 to 10000, not '" + v + "'";
             o.session.dpi = static_cast<float>(*dpi);
             return std::string();
         }},
        {"--size", true,
         [](AppOptions& o, Flags&, const std::string& v) {
             // A failed parse leaves the size empty, which is what the next line tests.
             o.size = parseSize(v);
             if (o.size) return std::string();
             return "--size takes WIDTHxHEIGHT in pixels, like 1280x640, not '" + v + "'";
         }},
        {"--games", true,
         [](AppOptions& o, Flags&, const std::string& v) {
             if (parseGames(v, o.games)) return std::string();
             return "--games takes a comma-separated list of swim, bubbles, glass, piranha, hoops, gems or 0 "
                    "to "
                    "5, not '" +
                    v + "'";
         }},
    };
    return table;
}

}  // namespace

// Tries the names first, by exact match, then a number: "glass" and "2" both give 2, while "6"
// gives nothing because there are six games numbered from 0.
std::optional<int> gameNumberFromName(const std::string& name) {
    for (std::size_t i = 0; i < gameNames.size(); ++i)
        if (name == gameNames[i]) return static_cast<int>(i);
    const std::optional<long long> n = parseWhole(name);
    if (n && *n >= 0 && *n < static_cast<long long>(gameNames.size())) return static_cast<int>(*n);
    return std::nullopt;
}

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    AppOptions& o = parsed.options;
    Flags flags;
    // There is no step in the loop header because an option takes one argument or two; the body
    // moves next past what it used.
    for (std::size_t next = 0; next < arguments.size() && parsed.error.empty();) {
        const std::string& argument = arguments[next++];
        const std::size_t equals = argument.find('=');
        // The first equals sign splits the argument, so "--script=a=b" names the file "a=b". Only
        // arguments that begin with two dashes are split.
        const bool hasInline = argument.rfind("--", 0) == 0 && equals != std::string::npos;
        const std::string name = hasInline          ? argument.substr(0, equals)
                                 : argument == "-h" ? "--help"
                                                    : argument;
        const auto rule = std::find_if(optionTable().begin(), optionTable().end(),
                                       [&](const OptionRule& s) { return name == s.name; });
        if (rule == optionTable().end()) {
            // Only the name: a value given with it may be a secret (--device-Id=...).
            parsed.error = "unknown option '" + name + "'";
        } else if (!rule->takesValue) {
            // "--help=x" is an error rather than a value quietly dropped.
            if (hasInline)
                parsed.error = name + " takes no value";
            else
                parsed.error = rule->apply(o, flags, {});
        } else if (hasInline) {
            // "--script=" passes an empty text on, and it is the option's own rule that refuses
            // it.
            parsed.error = rule->apply(o, flags, argument.substr(equals + 1));
        } else if (next < arguments.size()) {
            // The next argument is taken as it stands, even when it looks like an option:
            // "--script --demo" reads a file called "--demo".
            parsed.error = rule->apply(o, flags, arguments[next++]);
        } else {
            parsed.error = name + " needs a value";
        }
    }
    // From here on the options may be half filled and the mode is not settled, so callers must
    // look at the error first. It also means a bad option beats a --help given before it.
    if (!parsed.error.empty()) return parsed;

    // Has to come before the checks below, so that --script with --frames is refused just as
    // --headless with --frames is.
    if (o.script) o.headless = true;
    // One message at most, from the first rule that is broken. --demo with --headless passes: that
    // pair is the autopilot without a window.
    if (flags.demo && o.script)
        parsed.error = "--demo plays by itself and reads no --script";
    else if (!o.games.empty() && !flags.demo)
        parsed.error = "--games chooses the games of --demo";
    else if (o.fullscreen && o.headless)
        parsed.error = "--fullscreen and --windowed need a window, not --headless";
    else if (o.quitAfterFrames && o.headless)
        parsed.error = "--frames counts the frames of a window, not --headless";
    // The demo wins over headless, so --demo --headless gives the demo mode with the headless flag
    // still set; that flag, not the mode, decides whether main opens a window.
    o.mode = flags.demo ? AppMode::demo : (o.headless ? AppMode::console : AppMode::window);
    // Copied only now, after --script has had its effect, so that the session and the application
    // agree.
    o.session.headless = o.headless;
    return parsed;
}

// Written by hand, apart from the table: a new option, game, language or limit has to be added
// here too. main prints it on standard output for --help and on standard error after a wrong
// command line.
std::string usageText() {
    return "usage: coralwick [options]\n"
           "\n"
           "Modes:\n"
           "  (none)              play in a window\n"
           "  --headless          no window: read console commands from standard input\n"
           "  --script FILE       read the console commands from FILE (implies --headless)\n"
           "  --demo              the autopilot plays the mini games by itself (with --headless: one\n"
           "                      JSON line per finished game on standard output)\n"
           "  --games LIST        the demo's games in order, comma-separated: swim, bubbles, glass,\n"
           "                      piranha, hoops, gems or 0 to 5 (default: all six)\n"
           "\n"
           "Game:\n"
           "  --seed N            fixes the random generator (default: from the clock)\n"
           "  --data-dir DIR      the folder of the saved game (default: the user's data folder)\n"
           "  --device-id TEXT    the device identifier that keys the saved game\n"
           "  --day-of-year N     today, 1 to 366 (the daily share bonus)\n"
           "  --dpi N             the screen density in dots per inch\n"
           "  --settings FILE     addresses, advertising placements, house-ads timing (JSON)\n"
           "  --fish N            N extra idle fish, for stress tests and benchmarks\n"
           "  --lang CODE         the language of this run: auto (the system's), en, de, fr, es, it,\n"
           "                      pt_BR, nl, pl, tr, ru or uk (default: as chosen in the settings)\n"
           "\n"
           "Window:\n"
           "  --fullscreen        start in full screen\n"
           "  --windowed          start in a window\n"
           "  --size WxH          the window's size in pixels\n"
           "                      (default: as the window was when the game last quit, else a\n"
           "                      1280x640 window; these three hold for this run only);\n"
           "                      headless, the screen's size, so the console's screenshots have it\n"
           "  --no-sound          play silently\n"
           "  --no-smooth-edges   draw without multisampling (faster on a slow GPU; also for the\n"
           "                      console's screenshots); --smooth-edges: with it (the default,\n"
           "                      unless the settings panel's Edges says Sharp)\n"
           "  --frames N          quit after N drawn frames (start-up and memory measurements)\n"
           "\n"
           "Other:\n"
           "  --verbose           echo each console command to standard error as it runs\n"
           "  --help              this text\n"
           "  --version           the version\n"
           "\n"
           "Exit status: 0 success, 1 a console command or the start failed, 2 a wrong command line.\n";
}
