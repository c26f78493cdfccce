// The window remembered between runs: full screen or its size and place, as it was when the game last
// quit, in a plain file beside the saves; --fullscreen, --windowed and --size hold for one run.
#include <gtest/gtest.h>

#include "app/desktop_window.h"
#include "app/options.h"
#include "app/window_app.h"
#include "engine/core/content_loader.h"
#include "platform/data_folder.h"
#include "platform/font_file.h"
#include "tests/reliability/game_process.h"
#include "tests/support/x_display.h"

namespace {

AppOptions parsed(const std::vector<std::string>& arguments) { return parseOptions(arguments).options; }

TEST(WindowMemory, TheCommandLineWinsForOneRunAndIsNotKept) {
    const cw::WindowPlacement remembered{false, 900, 500, 200, 100};
    const cw::WindowPlacement moved{false, 1000, 600, 50, 60};   // where the player left it
    const cw::WindowPlacement fullscreen{true, 900, 500, 200, 100};
    const struct {
        std::vector<std::string> arguments;
        std::optional<cw::WindowPlacement> remembered;
        bool opensFullscreen;
        int opensWidth, opensHeight;
        cw::WindowPlacement now, kept;
    } cases[] = {
        {{}, std::nullopt, false, 1280, 640, moved, moved},  // the first run: the default window
        {{}, remembered, false, 900, 500, moved, moved},
        {{}, cw::WindowPlacement{true, 900, 500, 200, 100}, true, 900, 500, fullscreen, fullscreen},
        {{"--size", "640x320"}, remembered, false, 640, 320, moved, {false, 900, 500, 50, 60}},
        {{"--fullscreen"}, remembered, true, 900, 500, fullscreen, remembered},
        {{"--windowed"}, cw::WindowPlacement{true, 900, 500, 200, 100}, false, 900, 500, moved,
         {true, 1000, 600, 50, 60}},
    };
    for (const auto& c : cases) {
        const AppOptions options = parsed(c.arguments);
        const std::string name = c.arguments.empty() ? "(none)" : c.arguments[0];
        const cw::WindowOptions opens = windowOptionsFor(options, c.remembered);
        EXPECT_EQ(opens.fullscreen, c.opensFullscreen) << name;
        EXPECT_EQ(opens.width, c.opensWidth) << name;
        EXPECT_EQ(opens.height, c.opensHeight) << name;
        EXPECT_EQ(opens.x, c.remembered ? c.remembered->x : std::nullopt) << name;
        EXPECT_EQ(placementToKeep(options, c.remembered, c.now), c.kept) << name;
    }
}

// The binary on the offscreen driver, which says in its log how the window opened.
TEST(WindowMemory, TheGameOpensAsItWasLeftAndKeepsItInAPlainFile) {
    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    const auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--frames", "2", "--seed", "3", "--data-dir", data.string()});
        // The GL driver of a window keeps a few bytes to the end (see tests/reliability/missing_devices_test).
        const GameRun game = runGame(folder, arguments, {},
                                     {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(game.status, 0) << game.err;
        return game.err;
    };
    EXPECT_NE(run({}).find("1280 x 640 in a window"), std::string::npos);
    const std::filesystem::path file = data / cw::windowPlacementFile;
    ASSERT_TRUE(cw::loadWindowPlacement(data));
    EXPECT_EQ(cw::loadWindowPlacement(data)->width, 1280);

    cw::WindowPlacement left{false, 1000, 500, std::nullopt, std::nullopt};
    ASSERT_TRUE(cw::saveWindowPlacement(data, left));
    EXPECT_NE(run({}).find("1000 x 500 in a window"), std::string::npos);
    EXPECT_NE(run({"--size", "800x400"}).find("800 x 400 in a window"), std::string::npos);
    EXPECT_EQ(cw::loadWindowPlacement(data)->width, 1000) << "--size is for one run";
    EXPECT_NE(run({"--fullscreen"}).find("full screen"), std::string::npos);
    EXPECT_FALSE(cw::loadWindowPlacement(data)->fullscreen) << "--fullscreen is for one run";
    EXPECT_EQ(cw::loadWindowPlacement(data)->height, 500);
    EXPECT_NE(readWholeFile(file).find("\"width\":1000"), std::string::npos) << readWholeFile(file);
}

// The settings panel's full screen is the player's choice, kept at once and at quit even in a run that
// --fullscreen opened; its Quit ends the window's loop as closing the window does.
TEST(WindowMemory, TheSettingsFullScreenIsKeptOverTheCommandLineAndQuitEndsTheLoop) {
    TempFolder folder;
    const AppOptions options = parsed({"--fullscreen"});
    const cw::DataFolder data = cw::openDataFolder(folder.path());
    ASSERT_TRUE(data.ok()) << data.error;
    RememberedWindow remembered(options, data.files());
    cw::SdlWindow window(cw::offscreenWindowOptions(320, 160));
    window.setFullscreen(true);
    WindowControls controls(window, remembered);
    controls.setFullscreen(false);
    EXPECT_FALSE(controls.fullscreen());
    ASSERT_TRUE(cw::loadWindowPlacement(folder.path()));
    EXPECT_FALSE(cw::loadWindowPlacement(folder.path())->fullscreen) << "kept at once";
    controls.setFullscreen(true);
    EXPECT_TRUE(cw::loadWindowPlacement(folder.path())->fullscreen);
    remembered.keep(window);
    EXPECT_TRUE(cw::loadWindowPlacement(folder.path())->fullscreen) << "and at quit";

    cw::Engine engine;
    engine.resources().setFontFile(cw::findFontFile(cw::textFont, cw::defaultContentDir()));
    bool quitRan = false;
    cw::WindowAppHooks hooks;
    hooks.onQuit = [&] { quitRan = true; };
    cw::WindowApp app(engine, window, hooks);
    controls.setApp(&app);
    EXPECT_TRUE(app.runFrame(1.0 / 60.0));
    controls.quit();
    EXPECT_FALSE(app.runFrame(1.0 / 60.0));
    EXPECT_TRUE(quitRan) << "the game's quit step runs, as for a closed window";
}

// On a real X display, with a window manager that frames the window (openbox) and with none: a window
// left in place opens in the same place, start after start. A manager places a new window by its frame,
// so a kept position of the window's inside crept down by the title bar on every start.
// Each case has a display of its own (with openbox or without) and a data folder for the game.
class WindowOnAnXDisplay : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (const std::string missing = cw::test::XDisplay::missingTools(GetParam()); !missing.empty())
            GTEST_SKIP() << "not installed:" << missing;
        display_ = std::make_unique<cw::test::XDisplay>(GetParam());
        ASSERT_TRUE(display_->ready());
        std::filesystem::create_directories(data);
    }

    // Starts the game in a window on the display; its window's id, or "" after a failure that says why.
    std::string startGame(std::unique_ptr<GameProcess>& game) {
        game = std::make_unique<GameProcess>(
            folder, std::vector<std::string>{CORALWICK_BINARY, "--seed", "3", "--no-sound", "--data-dir", data.string()},
            display().gameEnvironment());
        const std::string window = display().gameWindow(*game);
        if (window.empty())
            ADD_FAILURE() << display().name() << " answers: " << display().ready() << "; " << game->finish().err
                          << "\nthe server: " << display().serverLog();
        return window;
    }

    const cw::test::XDisplay& display() const { return *display_; }

    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";

private:
    std::unique_ptr<cw::test::XDisplay> display_;
};

TEST_P(WindowOnAnXDisplay, AWindowLeftInPlaceOpensInTheSamePlace) {
    ASSERT_TRUE(cw::saveWindowPlacement(data, {false, 900, 500, 201, 140}));
    std::string firstInside;
    for (int start = 1; start <= 3; ++start) {
        std::unique_ptr<GameProcess> game;
        const std::string window = startGame(game);
        ASSERT_FALSE(window.empty()) << "start " << start;
        const std::string inside = display().on("xwininfo -id " + window);  // where the window's inside is
        game->sendSignal(SIGTERM);  // a quit: the placement is kept
        const GameRun run = game->finish();
        ASSERT_EQ(run.status, 128 + SIGTERM) << run.err;
        const auto kept = cw::loadWindowPlacement(data);
        ASSERT_TRUE(kept && kept->x && kept->y) << start;
        EXPECT_EQ(*kept->x, 201) << "start " << start;
        EXPECT_EQ(*kept->y, 140) << "start " << start;
        const std::size_t at = inside.find("Absolute upper-left");
        ASSERT_NE(at, std::string::npos) << inside;
        if (start == 1) firstInside = inside.substr(at, 60);
        EXPECT_EQ(inside.substr(at, 60), firstInside) << "start " << start;
    }
}

// The size of the window's inside as X has it, "W x H".
std::string realSize(const cw::test::XDisplay& display, const std::string& window) {
    const std::string info = display.on("xwininfo -id " + window);
    const auto number = [&](const std::string& label) {
        const std::size_t at = info.find(label);
        return at == std::string::npos ? std::string("?") : std::to_string(std::atoi(info.c_str() + at + label.size()));
    };
    return number("Width:") + " x " + number("Height:");
}

// The size of the picture F12 takes of the window, "W x H": the size the game lays itself out for.
std::string pictureSize(const cw::test::XDisplay& display, const std::string& window, const std::filesystem::path& data) {
    const auto pictures = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
            if (entry.path().extension() == ".png") found.push_back(entry.path());
        return found;
    };
    const std::size_t before = pictures().size();
    display.on("xdotool windowfocus " + window + " key F12");
    std::string png;
    if (!cw::test::waitUntil([&] {
            for (const auto& picture : pictures()) png = readWholeFile(picture);
            return pictures().size() > before && png.size() > 24;
        }))
        return "no picture";
    const auto word = [&](std::size_t at) {
        return (unsigned(std::uint8_t(png[at])) << 24) | (unsigned(std::uint8_t(png[at + 1])) << 16) |
               (unsigned(std::uint8_t(png[at + 2])) << 8) | unsigned(std::uint8_t(png[at + 3]));
    };
    return std::to_string(word(16)) + " x " + std::to_string(word(20));
}

// F11 fills the display and F11 again brings the window back; the game lays itself out for the size
// the window really has all the while. With no window manager nobody carried out the request: the
// game laid itself out for the display while the window kept its size, and stayed so after F11 again.
TEST_P(WindowOnAnXDisplay, F11FillsTheDisplayAndTheLayoutFollowsTheWindowsRealSize) {
    std::unique_ptr<GameProcess> game;
    const std::string window = startGame(game);
    ASSERT_FALSE(window.empty());
    ASSERT_EQ(realSize(display(), window), "1280 x 640");

    // The window and the game's pictures of it come to `size` (the game follows a few frames later).
    const auto settleAt = [&](const std::string& size) {
        std::string real, picture;
        const bool settled = cw::test::waitUntil([&] {
            real = realSize(display(), window);
            picture = pictureSize(display(), window, data);
            return real == size && picture == size;
        });
        return settled ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << "the window " << real << ", the game's picture " << picture;
    };
    display().on("xdotool windowfocus " + window + " key F11");
    EXPECT_TRUE(settleAt("1600 x 900"));
    display().on("xdotool windowfocus " + window + " key F11");
    EXPECT_TRUE(settleAt("1280 x 640"));
    game->sendSignal(SIGTERM);
    EXPECT_EQ(game->finish().status, 128 + SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, WindowOnAnXDisplay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Openbox" : "None"; });

}  // namespace
