// The game in a window (offscreen driver) started as a player starts it: the content is made while the
// renderer is set up, the first frames are drawn, and --frames N ends the run as a closed window does.
#include <gtest/gtest.h>

#include "game_process.h"

namespace {

TEST(WindowStart, QuitsAfterTheAskedFramesAsAClosedWindowDoes) {
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{"--frames", "2"},
          std::vector<std::string>{"--demo", "--games", "swim", "--frames", "90"}}) {
        TempFolder folder;
        const std::filesystem::path data = folder.path() / "data";
        std::vector<std::string> arguments{"--seed", "5", "--no-sound", "--data-dir", data.string()};
        arguments.insert(arguments.end(), mode.begin(), mode.end());
        const GameRun run = runGame(folder, arguments, {},
                                    // The GL driver of a window keeps a few bytes to the end, in a library it
                                    // has already unloaded; leaks are checked on the headless game.
                                    {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                     "ASAN_OPTIONS=detect_leaks=0"});
        SCOPED_TRACE(mode.front());
        EXPECT_EQ(run.signal, 0) << run.err;
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("coralwick:"), std::string::npos) << run.err;
        EXPECT_TRUE(std::filesystem::exists(data / "coralwick.prefs")) << "the quit saves the game";
    }
}

}  // namespace
