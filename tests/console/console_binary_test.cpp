// The coralwick binary as a tester runs it: the command line, the console's error lines and exit
// status, repeatable runs, and the device identifier kept out of every output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "app/console_output.h"
#include "engine/core/log.h"
#include "engine/render/screenshot.h"
#include "temp_folder.h"
#include "tests/support/child_timeout.h"

namespace {

// One finished run of the binary. The status stays -1 unless the shell exited normally. The output
// is kept both whole, for searching and comparing, and split into lines, so a test can count what
// the commands printed.
struct GameRun {
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::string out, err;
};

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the binary with `arguments` (no blanks inside one) and `input` on standard input; a run that
// hangs is ended by the guard (status 124).
GameRun runGame(const TempFolder& folder, const std::string& arguments, const std::string& input = {},
            const std::string& environment = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy") {
    // The names are fixed, so a second run in the same folder overwrites these files; the earlier
    // GameRun keeps its own copies of the text.
    const std::filesystem::path in = folder.path() / "in.txt", out = folder.path() / "out.txt",
                                err = folder.path() / "err.txt";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the binary starts reading it.
    std::ofstream(in) << input;
    const std::string command = "env " + environment + " timeout " + cw::test::childTimeoutSeconds() + " " + CORALWICK_BINARY + " " + arguments + " < " +
                                in.string() + " > " + out.string() + " 2> " + err.string();
    const int raw = std::system(command.c_str());
    GameRun run;
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512, and WEXITSTATUS turns it back into 2.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readAll(out);
    run.err = readAll(err);
    std::istringstream lines(run.out);
    // The newline that ends the output adds no empty entry: "a\nb\n" gives two lines.
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    return run;
}

// The data directory lies inside the folder, so runs sharing a TempFolder share what was saved,
// and a new folder starts without it. Passing `more` replaces the default seed as well.
std::string headless(const TempFolder& folder, const std::string& more = "--seed 3") {
    return "--headless --data-dir " + (folder.path() / "data").string() + " " + more;
}

TEST(ConsoleBinary, WrongCommandLinesGiveTheUsageAndStatusTwo) {
    TempFolder folder;
    for (const char* arguments :
         {"--bogus", "--seed 12x", "--headless --day-of-year 400", "--size big", "--headless --data-dir="}) {
        const GameRun run = runGame(folder, arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("usage: coralwick"), std::string::npos) << arguments;
        // Usage for a mistake goes to standard error alone, while --help below prints to standard
        // output and succeeds.
        EXPECT_TRUE(run.out.empty()) << arguments;
    }
    const GameRun help = runGame(folder, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

TEST(ConsoleBinary, WindowModeWithoutADisplayNamesTheHeadlessModes) {
    TempFolder folder;
    // This environment replaces runGame's default, so the offscreen driver is not chosen; the
    // unknown driver and the blank display variables make the window fail on a desktop machine
    // too.
    const GameRun run = runGame(folder, "", "", "SDL_VIDEODRIVER=no-such-driver DISPLAY= WAYLAND_DISPLAY=");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--demo"), std::string::npos) << run.err;
}

TEST(ConsoleBinary, EachFailedCommandGivesOneErrorLineAndTheRunGoesOn) {
    TempFolder folder;
    // Four of the six commands fail. "frames 1" succeeds without printing and "count fish" prints
    // one line, hence five lines; the status is 1 although the last command succeeded.
    const GameRun run = runGame(folder, headless(folder),
                            "jump\nframes 1\nget no-such-object\nframes 2x\nclick no-such-button\ncount fish\n");
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 5u) << run.out;
    const char* failedCommands[] = {"jump: ", "get: ", "frames: ", "click: "};
    for (int i = 0; i < 4; ++i) {
        const ConsoleJson line = ConsoleJson::parse(run.lines[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(line.contains("error")) << run.lines[static_cast<std::size_t>(i)];
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the failed command's name, in script order.
        EXPECT_EQ(line["error"].get<std::string>().rfind(failedCommands[i], 0), 0u) << line.dump();
    }
    const ConsoleJson count = ConsoleJson::parse(run.lines[4]);
    EXPECT_EQ(count["tag"], "fish");
    EXPECT_GT(count["count"].get<int>(), 0);

    const GameRun clean = runGame(folder, headless(folder), "frames 3\nstate\n");
    EXPECT_EQ(clean.status, 0) << clean.out;
    EXPECT_EQ(clean.lines.size(), 1u);
}

TEST(ConsoleBinary, TheSameScriptAndSeedPrintTheSameOutput) {
    const std::string script =
        "frames 2\nclick-child \"content panel\" 0\nwait 3\ntilt 0.3 -0.4 -0.87\nwait 4\n"
        "tagged fish\nget Player\nstate\nkey back\nwait 2\nstate\n";
    // Each run gets its own folder, so nothing saved by one can change what the next prints.
    TempFolder first, second;
    const GameRun a = runGame(first, headless(first, "--seed 11"), script);
    const GameRun b = runGame(second, headless(second, "--seed 11"), script);
    // Two runs that printed nothing would also compare equal.
    ASSERT_FALSE(a.lines.empty());
    EXPECT_EQ(a.out, b.out);
    TempFolder third;
    // The same script with another seed must differ, or the equality above would hold even if the
    // seed were ignored.
    const GameRun other = runGame(third, headless(third, "--seed 12"), script);
    EXPECT_NE(a.out, other.out) << "another seed places the fish elsewhere";
}

TEST(ConsoleBinary, TheDeviceIdentifierNeverAppearsInASession) {
    const std::string secret = "device-secret-5821";
    TempFolder folder;
    // The last command asks for an object named like the identifier, so an error line that repeats
    // the name would reveal it. The restart makes the session start up a second time with the
    // identifier set.
    const std::string script =
        "frames 2\nstate\nlog\nprefs Coins\nclick-child \"content panel\" 0\nwait 2\nkey back\nwait 1\n"
        "opened\nrestart\nframes 2\nprefs Coins\nlog\nget " + secret + "\n";
    const GameRun run = runGame(folder, headless(folder, "--seed 5 --verbose --device-id " + secret), script);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.out.find(secret), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find(secret), std::string::npos) << run.err;
}

// The settings' Quit, reached by Escape on the title, ends the run as closing the window does: the
// commands after it are not run, and the next run has the coins earned.
TEST(ConsoleBinary, QuitFromTheTitleEndsTheRunWithTheCoinsKept) {
    TempFolder folder;
    const GameRun run = runGame(folder, headless(folder),
                                "frames 2\nclick-child \"content panel\" 0\nwait 11\nkey back\nwait 1\nstate\n"
                                "key escape\nframes 1\nget quitText\nclick quitYes\nstate\n");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The first `state` and `get quitText` print one line each; a third line would mean the final
    // `state` ran after the quit.
    ASSERT_EQ(run.lines.size(), 2u) << "nothing runs after the quit:\n" << run.out;
    const int coins = ConsoleJson::parse(run.lines[0])["coins"].get<int>();
    EXPECT_GT(coins, 250);
    EXPECT_EQ(ConsoleJson::parse(run.lines[1])["text"], "Quit Coralwick?");

    // The same folder means the same data directory, so this run reads what the first one saved.
    const GameRun next = runGame(folder, headless(folder), "frames 1\nprefs Coins\n");
    ASSERT_EQ(next.lines.size(), 1u) << next.out;
    EXPECT_EQ(ConsoleJson::parse(next.lines[0])["value"].get<int>(), coins);
}

// The picture has the screen's size: 1280 x 640, or what --size says (a phone's, say), also after a
// restart.
TEST(ConsoleBinary, ScreenshotWritesTheFrameAsPng) {
    const struct {
        std::string size, before;
        int width, height;
    } cases[] = {
        {"", "", 1280, 640},
        {"--size 412x915", "", 412, 915},
        {"--size 915x412", "restart\nframes 2\n", 915, 412},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so a picture left by an earlier case can't stand in for one
        // that was not written.
        TempFolder folder;
        const std::filesystem::path picture = folder.path() / "title.png";
        // Mesa's software driver, unloaded before a sanitizer's leak check at exit, leaves its own
        // allocations behind; they are not the game's.
        const GameRun run = runGame(folder, headless(folder, "--seed 3 " + c.size),
                                    "frames 3\n" + c.before + "screenshot " + picture.string() + "\n",
                                    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
        EXPECT_EQ(run.status, 0) << c.size << run.out << run.err;
        const cw::ImageData image = cw::readPng(picture);
        EXPECT_EQ(image.width, c.width) << c.size;
        EXPECT_EQ(image.height, c.height) << c.size;
    }
}

// The masking itself, for what a module might log or a label might hold.
TEST(ConsoleOutput, MasksTheIdentifierInLogLinesAndJson) {
    Redactor redactor;
    redactor.addSecret("abcd1234");
    redactor.addSecret("ab");  // too short to be a secret: left alone
    {
        LogCapture log(redactor, false);
        cw::logLine("PREFS", "opened with abcd1234 and again abcd1234");
        const std::vector<std::string> lines = log.take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "PREFS: opened with [device id] and again [device id]");
        // take() hands over the captured lines and leaves none behind, so a second call returns
        // nothing.
        EXPECT_TRUE(log.take().empty());
    }
    // Covers a value, a key, a string nested in an array and two occurrences back to back; the
    // number must pass unchanged. The inner braces make an array, not an object, because their
    // elements are plain strings. The expected text also fixes the order: the masked key keeps its
    // place between "text" and "n".
    ConsoleJson value = {{"text", "id abcd1234"}, {"abcd1234", {"x", "abcd1234abcd1234"}}, {"n", 12}};
    redactor.apply(value);
    EXPECT_EQ(jsonLine(value),
              R"({"text":"id [device id]","[device id]":["x","[device id][device id]"],"n":12})");
}

}  // namespace
