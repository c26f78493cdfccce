// coralwick: the game in a window, the headless console, or the autopilot demo.
// Exit status: 0 success; 1 a console command or the game's start failed; 2 a wrong command line.
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/attract_mode.h"
#include "app/console_output.h"
#include "app/console_runner.h"
#include "app/demo.h"
#include "app/game_session.h"
#include "app/options.h"
#include "app/window_app.h"
#include "platform/crash_report.h"
#include "platform/device_services.h"
#include "platform/log_file.h"

namespace {

constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

void printLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Reads commands until the end of the input or `quit`; returns the exit status.
int runConsole(GameSession& session, LogCapture& log, const Redactor& redactor, std::istream& input,
               bool verbose) {
    ConsoleRunner runner(session, log, redactor, printLine);
    std::string line;
    while (!runner.quitRequested() && std::getline(input, line)) {
        if (verbose) {
            std::fprintf(stderr, "> %s\n", redactor.apply(line).c_str());
            std::fflush(stderr);
        }
        runner.runLine(line);
    }
    return runner.anyFailed() ? exitFailed : 0;
}

int runHeadless(const AppOptions& options) {
    Redactor redactor;
    if (options.session.deviceId) redactor.addSecret(*options.session.deviceId);
    LogCapture log(redactor);

    std::ifstream scriptFile;
    if (options.script) {
        scriptFile.open(*options.script);
        if (!scriptFile) {
            std::fprintf(stderr, "coralwick: cannot read the script %s\n", options.script->string().c_str());
            return exitFailed;
        }
    }
    try {
        GameSession session(options.session);
        redactor.addSecret(session.device().uniqueIdentifier());
        log.keepIn(cw::LogFile::open(session.dataDir()));
        if (options.mode == AppMode::demo) {
            const DemoRecord record = runDemo(session, options.games, [&](const DemoGameResult& result) {
                ConsoleJson line = demoResultJson(result);
                redactor.apply(line);
                printLine(jsonLine(line));
            });
            if (record.completed) return 0;
            std::fprintf(stderr, "coralwick: demo: %s\n", record.error.c_str());
            return exitFailed;
        }
        std::istream& input = options.script ? static_cast<std::istream&>(scriptFile) : std::cin;
        return runConsole(session, log, redactor, input, options.verbose);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coralwick: %s\n", redactor.apply(e.what()).c_str());
        return exitFailed;
    }
}

constexpr const char* headlessModes =
    "run with --headless for the console or --demo --headless for the autopilot";

int runWindow(const AppOptions& options) {
    Redactor redactor;
    if (options.session.deviceId) redactor.addSecret(*options.session.deviceId);
    LogCapture log(redactor);
    try {
        cw::WindowOptions windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        windowOptions.fullscreen = options.fullscreen;
        cw::SdlWindow window(windowOptions);
        // The renderer's set-up (shaders, font atlas) is GL work that needs no asset, so it runs while
        // the session makes its content.
        std::unique_ptr<cw::Renderer> renderer;
        GameSession session(options.session, [&](cw::Engine& engine) {
            renderer = std::make_unique<cw::Renderer>(engine.resources());
        });
        redactor.addSecret(session.device().uniqueIdentifier());
        log.keepIn(cw::LogFile::open(session.dataDir()));

        // The demo in a window is an attract mode: it plays until the player does something.
        std::unique_ptr<AttractMode> attract;
        if (options.mode == AppMode::demo) attract = std::make_unique<AttractMode>(session, options.games);
        const cw::SdlInput* devices = nullptr;  // the window's input, once the app is made

        cw::WindowAppHooks hooks;
        hooks.step = [&](double seconds) {
            if (attract) attract->beforeFrame(devices && devices->playerActed());
            session.frame(seconds);
        };
        hooks.onFocusLost = [&] { session.focusLost(); };
        hooks.onPause = [&] { session.pausePressed(); };
        hooks.onBackground = [&] { session.enterBackground(); };
        hooks.onQuit = [&] { session.quit(); };
        hooks.screenshotFolder = session.dataDir();
        hooks.dataFolder = session.dataDir();
        cw::WindowApp app(session.engine(), window, hooks, std::move(renderer));
        devices = &app.input();
        return app.run(options.quitAfterFrames);
    } catch (const cw::WindowError& e) {
        std::fprintf(stderr, "coralwick: %s; %s\n", redactor.apply(e.what()).c_str(), headlessModes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coralwick: %s\n", redactor.apply(e.what()).c_str());
    }
    return exitFailed;
}

}  // namespace

int main(int argc, char** argv) {
    cw::installCrashReport();
    // Two malloc arenas for all threads: with one per thread, the asset makers and the GL driver's
    // threads each keep an arena of their own, partly empty, for the rest of the run (about 12 MB).
    mallopt(M_ARENA_MAX, 2);
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::fprintf(stderr, "coralwick: %s\n\n%s", parsed.error.c_str(), usageText().c_str());
        return exitUsage;
    }
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("coralwick %s\n", coralwickVersion);
        return 0;
    }
    if (options.headless) return runHeadless(options);
    return runWindow(options);
}
