// coralwick: the game in a window, the headless console, or the autopilot demo.
// Exit status: 0 success; 1 a console command or the game's start failed; 2 a wrong command line;
// 3 the game's last save failed (one line on standard error says why; this wins over 1 and over a
// signal's status); 128 + the signal when SIGTERM, SIGINT or SIGHUP ended the game (it saves and quits
// as on a quit).
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/attract_mode.h"
#include "app/console_input.h"
#include "app/console_output.h"
#include "app/console_runner.h"
#include "app/demo.h"
#include "app/desktop_window.h"
#include "app/game_session.h"
#include "app/options.h"
#include "app/session_hooks.h"
#include "app/window_app.h"
#include "platform/crash_report.h"
#include "platform/data_folder.h"
#include "platform/device_services.h"
#include "platform/log_file.h"
#include "platform/system_services.h"
#include "platform/termination_signals.h"

namespace {

constexpr int exitFailed = 1;
constexpr int exitUsage = 2;
constexpr int exitNotSaved = 3;

void printLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Reads commands until the end of the input, `quit` or a termination signal; returns the exit status.
// Input that cannot be read to its end fails the run like a command that failed.
int runConsole(GameSession& session, LogCapture& log, const Redactor& redactor, ConsoleInput& input,
               const std::string& inputName, bool verbose) {
    ConsoleRunner runner(session, log, redactor, printLine);
    while (!runner.quitRequested()) {
        const std::optional<ConsoleLine> line = input.nextLine();
        if (!line) break;
        if (line->tooLong) {
            runner.refuseLine("longer than " + std::to_string(ConsoleInput::maxLineBytes) + " bytes; skipped");
            continue;
        }
        if (verbose) {
            std::fprintf(stderr, "> %s\n", redactor.apply(line->text).c_str());
            std::fflush(stderr);
        }
        runner.runLine(line->text);
    }
    if (!input.error().empty()) {
        std::fprintf(stderr, "coralwick: cannot read %s: %s\n", inputName.c_str(), input.error().c_str());
        return exitFailed;
    }
    return runner.anyFailed() ? exitFailed : 0;
}

// The run's status once the game has quit (and so saved): a run whose last save failed ends with a
// status of its own and says so in one line, as the player was told on screen.
int statusAfterQuit(GameSession& session, int status) {
    session.quit();
    std::string notice = session.saveStatus().notSavedNotice().english();
    if (notice.empty()) return status;
    notice[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(notice[0])));
    std::fprintf(stderr, "coralwick: %s; what was played since the last good save is lost\n", notice.c_str());
    return exitNotSaved;
}

// The script file open for reading, or -1 after one line saying why not (a folder is no script).
int openScript(const std::filesystem::path& script) {
    const int fd = ::open(script.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    const char* problem = nullptr;
    if (fd < 0)
        problem = std::strerror(errno);
    else if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))
        problem = "it is a folder";
    if (!problem) return fd;
    if (fd >= 0) ::close(fd);
    std::fprintf(stderr, "coralwick: cannot read the script %s: %s\n", script.string().c_str(), problem);
    return -1;
}

// Opens, and so locks, the data folder before anything else writes there; none after one line.
std::optional<cw::DataFolder> openFolder(const AppOptions& options) {
    cw::DataFolder folder = cw::openDataFolder(options.session.dataDir);
    if (folder.ok()) return folder;
    std::fprintf(stderr, "coralwick: %s\n", folder.error.c_str());
    return std::nullopt;
}

int runHeadless(const AppOptions& options) {
    Redactor redactor;
    if (options.session.deviceId) redactor.addSecret(*options.session.deviceId);
    LogCapture log(redactor);

    int scriptFd = -1;
    if (options.script && (scriptFd = openScript(*options.script)) < 0) return exitFailed;
    struct CloseAtEnd {
        int fd;
        ~CloseAtEnd() {
            if (fd >= 0) ::close(fd);
        }
    } closeScript{scriptFd};
    std::optional<cw::DataFolder> folder = openFolder(options);
    if (!folder) return exitFailed;
    try {
        SessionOptions sessionOptions = options.session;
        sessionOptions.stepThreads = cw::stepWorkerThreads();
        if (options.size) sessionOptions.screenSize = SessionOptions::PixelSize{options.size->width, options.size->height};
        GameSession session(std::move(*folder), sessionOptions);
        redactor.addSecret(session.device().uniqueIdentifier());
        log.keepIn(cw::LogFile::open(session.dataFolder()));
        if (options.mode == AppMode::demo) {
            const DemoRecord record = runDemo(session, options.games, [&](const DemoGameResult& result) {
                ConsoleJson line = demoResultJson(result);
                redactor.apply(line);
                printLine(jsonLine(line));
            });
            if (record.completed || cw::terminationSignal() != 0) return statusAfterQuit(session, 0);
            std::fprintf(stderr, "coralwick: demo: %s\n", record.error.c_str());
            return statusAfterQuit(session, exitFailed);
        }
        ConsoleInput input(options.script ? scriptFd : STDIN_FILENO);
        const std::string inputName =
            options.script ? "the script " + options.script->string() : "standard input";
        return statusAfterQuit(session, runConsole(session, log, redactor, input, inputName, options.verbose));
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
    std::optional<cw::DataFolder> folder = openFolder(options);
    if (!folder) return exitFailed;
    try {
        RememberedWindow remembered(options, folder->files());
        // The window's framebuffer follows the settings panel's choice, so it is read before the session.
        SessionOptions sessionOptions = options.session;
        sessionOptions.stepThreads = cw::stepWorkerThreads();
        sessionOptions.playerOptions = cw::loadPlayerOptions(folder->files());
        cw::WindowOptions windowOptions = remembered.windowOptions();
        const bool smooth = sessionOptions.smoothEdges.value_or(sessionOptions.playerOptions->smoothEdges);
        windowOptions.multisamples = smooth ? cw::smoothEdgeSamples : 0;
        cw::SdlWindow window(windowOptions);
        // The renderer's set-up (shaders, font atlas) is GL work that needs no asset, so it runs while
        // the session makes its content.
        std::unique_ptr<cw::Renderer> renderer;
        GameSession session(std::move(*folder), sessionOptions, [&](cw::Engine& engine) {
            renderer = std::make_unique<cw::Renderer>(engine.resources());
        });
        redactor.addSecret(session.device().uniqueIdentifier());
        log.keepIn(cw::LogFile::open(session.dataFolder()));
        GameIcon icon(session);
        WindowControls controls(window, remembered);
        session.setDesktopControls(&controls);
        window.setFrameCap(session.playerOptions().frameCap);

        // The demo in a window is an attract mode: it plays until the player does something.
        std::unique_ptr<AttractMode> attract;
        if (options.mode == AppMode::demo) attract = std::make_unique<AttractMode>(session, options.games);
        const cw::SdlInput* devices = nullptr;  // the window's input, once the app is made

        cw::WindowAppHooks hooks = sessionWindowHooks(session);
        hooks.step = [&](double seconds) {
            icon.showWhenDrawn(window);
            if (attract) attract->beforeFrame(devices && devices->playerActed());
            session.frame(seconds);
        };
        cw::WindowApp app(session.engine(), window, hooks, std::move(renderer));
        devices = &app.input();
        controls.setApp(&app);
        const int status = statusAfterQuit(session, app.run(options.quitAfterFrames));
        session.setDesktopControls(nullptr);
        remembered.keep(window);
        return status;
    } catch (const cw::WindowError& e) {
        std::fprintf(stderr, "coralwick: %s; %s\n", redactor.apply(e.what()).c_str(), headlessModes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "coralwick: %s\n", redactor.apply(e.what()).c_str());
    }
    return exitFailed;
}

// The status of a run that a termination signal ended, once the game has saved and quit; a save that
// failed tells more than the signal the player sent.
int statusAfter(int status) {
    const int signal = cw::terminationSignal();
    return signal != 0 && status != exitNotSaved ? 128 + signal : status;
}

}  // namespace

int main(int argc, char** argv) {
    cw::installCrashReport();
    cw::catchTerminationSignals();
    // Two malloc arenas for all threads: with one per thread, the asset makers and the GL driver's
    // threads each keep an arena of their own, partly empty, for the rest of the run (about 12 MB).
    mallopt(M_ARENA_MAX, 2);
    // Blocks of 128 KiB and more are mapped on their own and go back to the system when freed. By
    // default glibc raises that bound to the largest block freed so far (a picture's scratch copy, the
    // shader compiler's work space, a few megabytes), after which such blocks come from the heap and
    // leave holes there whose pages stay resident.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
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
    return statusAfter(options.headless ? runHeadless(options) : runWindow(options));
}
