#pragma once
// The command line of the coralwick binary. Parsing is a pure function of the arguments: it never
// prints and never exits, so main decides what to say and which status to return.
//
//   coralwick [--fullscreen | --windowed] [--size WxH] [--no-sound] [--frames N]  the game in a window
//   coralwick --headless [--script FILE]                                 the console (stdin without FILE)
//   coralwick --demo [--headless] [--games LIST]                         the autopilot
// and, for every mode: --seed N, --data-dir DIR, --device-id TEXT, --day-of-year N, --dpi N,
// --settings FILE, --fish N, --lang CODE, --verbose. `--name value` and `--name=value` are both accepted.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"

constexpr const char* coralwickVersion = "0.1.0";

enum class AppMode { window, console, demo };

struct AppOptions {
    AppMode mode = AppMode::window;
    bool headless = false;  // --headless (the demo without a window; implied by --script)
    bool help = false;
    bool version = false;
    bool verbose = false;  // echo every console command to standard error as it runs
    std::optional<std::filesystem::path> script;
    std::vector<int> games;  // --games: game numbers 0..5 in play order; empty: every game once
    // The window as the command line asks for it in this run; none: as it was when the game last quit.
    std::optional<bool> fullscreen;  // --fullscreen, --windowed
    struct Size {
        int width, height;
    };
    std::optional<Size> size;  // --size WxH
    std::optional<int> quitAfterFrames;  // --frames N: the window quits after N drawn frames
    SessionOptions session;  // seed, data folder, device overrides, settings, extra fish, sound
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // one line naming the option and what is wrong; empty on success
    bool ok() const { return error.empty(); }
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);

// The whole usage text, ending with a line break.
std::string usageText();

// Game numbers by the names --games accepts (also plain numbers 0..5).
std::optional<int> gameNumberFromName(const std::string& name);
