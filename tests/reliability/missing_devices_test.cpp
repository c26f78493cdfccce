// The binary without a sound device or with a data folder that is a file: one clear line, never a
// crash or a silent exit. (Unknown options, malformed numbers and a missing display are covered by
// tests/console/console_binary_test.cpp.)
#include <gtest/gtest.h>

#include "game_process.h"

namespace {

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The window game with no sound device plays silently: it says so once, keeps running, and ends
// normally when asked to quit (SIGTERM: status 128 + 15). Either SDL has no such driver, or ALSA finds
// no sound card; ALSA's own complaints about that (eight lines and more) stay off standard error.
TEST(MissingDevices, NoAudioDeviceGivesOneLineAndTheGameRunsOn) {
    for (const std::string& audio : {"SDL_AUDIODRIVER=no-such-audio-driver", "SDL_AUDIODRIVER=alsa"}) {
        TempFolder folder;
        GameProcess game(folder,
                         {CORALWICK_BINARY, "--seed", "4", "--data-dir", (folder.path() / "data").string()},
                         // The GL driver of a window keeps a few bytes to the end, in a library it has
                         // already unloaded; leaks are checked on the headless game (valgrind, asan soak).
                         {"SDL_VIDEODRIVER=offscreen", audio, "ALSA_CARD=no-such-card", "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_TRUE(game.waitForError("AUDIO: no device, playing silently")) << audio << game.finish().err;
        game.sendSignal(SIGTERM);  // the game quits as on a closed window
        const GameRun run = game.finish();
        EXPECT_EQ(run.signal, 0) << audio << run.err;
        EXPECT_EQ(run.status, 128 + SIGTERM) << audio << run.err;
        EXPECT_EQ(countOf(run.err, "AUDIO: no device"), 1) << audio << run.err;
        EXPECT_EQ(countOf(run.err, "ALSA"), 0) << audio << run.err;
    }
}

TEST(MissingDevices, ADataFolderThatIsAFileStopsTheStartWithOneLineNamingIt) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "not-a-folder";
    std::ofstream(file) << "x";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--headless", "--data-dir", file.string()},
          std::vector<std::string>{"--demo", "--headless", "--games", "swim", "--data-dir", file.string()},
          std::vector<std::string>{"--data-dir", file.string()}}) {
        const GameRun run = runGame(folder, arguments, "state\n");
        SCOPED_TRACE(arguments[0] + " " + arguments[1]);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        // Module lines of what did start (the window's driver) may come first; the failure is one line.
        std::vector<std::string> failures;
        for (const std::string& line : linesOf(run.err))
            if (line.rfind("coralwick: ", 0) == 0 || line.find(file.string()) != std::string::npos)
                failures.push_back(line);
        ASSERT_EQ(failures.size(), 1u) << run.err;
        EXPECT_EQ(failures[0].rfind("coralwick: ", 0), 0u) << failures[0];
        EXPECT_NE(failures[0].find(file.string()), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find("not a folder"), std::string::npos) << failures[0];
        EXPECT_EQ(readWholeFile(file), "x") << "the file was left as it was";
    }
}

}  // namespace
