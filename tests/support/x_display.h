#pragma once
// A real X display for a test: Xvfb on a free display number, 1600 x 900, with openbox as its window
// manager or with none, and the X tools that look at the game's window on it (xdotool, xprop,
// xwininfo). Tests skip when a tool is missing (scripts/setup tests installs them).
#include <stdio.h>

#include <memory>
#include <string>

#include "tests/reliability/game_process.h"

namespace cw::test {

// What `command` printed on its standard output ("" when it could not run).
inline std::string outputOf(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>/dev/null").c_str(), "r"), ::pclose);
    std::string text;
    if (!pipe) return text;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
    return text;
}

inline bool installed(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null").c_str()) == 0; }

class XDisplay {
public:
    static constexpr const char* appId = "com.coralwick.Coralwick";

    // Names the tools that are missing, or "" when all are there.
    static std::string missingTools(bool windowManager) {
        std::string missing;
        for (const char* tool : {"Xvfb", "xdotool", "xprop", "xwininfo", "xdpyinfo"})
            if (!installed(tool)) missing += std::string(" ") + tool;
        if (windowManager && !installed("openbox")) missing += " openbox";
        return missing;
    }

    // The display's number is this process's own (from its id), not the first free one: servers that
    // start at once and look for the first free number race for it, and the loser's clients failed.
    explicit XDisplay(bool windowManager) {
        for (int attempt = 0; attempt < 20 && name_.empty(); ++attempt) {
            const std::string number = std::to_string(100 + (::getpid() * 7 + attempt) % 30000);
            server_ = std::make_unique<GameProcess>(
                serverFolder_,
                std::vector<std::string>{"Xvfb", ":" + number, "-displayfd", "1", "-screen", "0", "1600x900x24",
                                         "-nolisten", "tcp", "-noreset"},
                std::vector<std::string>{});
            // It names the number once it serves it; one in use makes it end at once. Without -noreset the
            // server starts over each time its last client leaves (an xdotool poll, a game that quit), and
            // a client that connects meanwhile (the game, openbox) is refused: "x11 not available".
            if (server_->waitForOutput("\n")) name_ = ":" + number;
        }
        if (!name_.empty() && windowManager) {
            manager_ = std::make_unique<GameProcess>(managerFolder_, std::vector<std::string>{"openbox"},
                                                     std::vector<std::string>{"DISPLAY=" + name_});
            // The manager is at work once it names itself on the root window.
            if (!waitUntil([&] { return on("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; }))
                name_.clear();
        }
    }
    ~XDisplay() {
        if (manager_) {
            manager_->sendSignal(SIGTERM);
            manager_->finish();
        }
        if (server_) {
            server_->sendSignal(SIGTERM);  // so that the server removes its lock and socket
            server_->finish();
        }
    }

    // Whether the server answers (xdpyinfo), so a test can tell a display that went from a game that failed.
    bool ready() const { return !name_.empty() && !on("xdpyinfo").empty(); }
    // What the server has said on standard error, for a failure's message.
    std::string serverLog() const { return readWholeFile(serverFolder_.path() / "stderr.txt"); }
    const std::string& name() const { return name_; }
    // The environment of a game that opens its window on this display.
    std::vector<std::string> gameEnvironment() const {
        return {"DISPLAY=" + name_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
    }
    // What an X tool's command line prints, run against this display.
    std::string on(const std::string& command) const { return outputOf("DISPLAY=" + name_ + " " + command); }
    // The window of `game` once it is shown (and framed, with a window manager); "" when none came.
    std::string gameWindow(GameProcess& game) const {
        std::string id;
        waitUntil([&] {
            if (game.ended()) return true;
            const std::vector<std::string> ids = linesOf(on(std::string("xdotool search --onlyvisible --classname ") + appId));
            id = ids.empty() ? "" : ids.front();
            return !id.empty() && (!manager_ || on("xprop -id " + id + " _NET_FRAME_EXTENTS").find('=') != std::string::npos);
        });
        return id;
    }

private:
    TempFolder serverFolder_, managerFolder_;
    std::unique_ptr<GameProcess> server_;
    std::unique_ptr<GameProcess> manager_;
    std::string name_;
};

}  // namespace cw::test
