// The window side: SDL events into the engine's input, the emulated tilt, and the app loop around an
// engine (frames, particles, screenshots, quit and focus hooks), on the offscreen driver.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <ctime>
#include <iterator>
#include <memory>
#include <filesystem>
#include <fstream>

#include "app/window_app.h"
#include "engine/render/screenshot.h"
#include "platform/file_ops.h"
#include "render_fixture.h"
#include "tests/support/sdl_events.h"

namespace cw::test {
namespace {

TEST(EmulatedTilt, RestReadsLevelAndKeysSteerAndClimbTheWayThePlayerMeans) {
    struct Case {
        const char* name;
        float horizontal, vertical;
        float steer, climb;  // as the game computes them: a.x * 3 and (a.y + 0.5) * 3
    };
    const Case cases[] = {
        {"nothing held", 0, 0, 0, 0},   {"right", 1, 0, 1, 0},   {"left", -1, 0, -1, 0},
        // The game's climb of +1 lowers the nose, so "up" must give -1 to rise.
        {"up", 0, 1, 0, -1},            {"down", 0, -1, 0, 1},   {"half right and up", 0.5f, 1, 0.5f, -1},
    };
    for (const Case& c : cases) {
        const Vec3 a = emulatedTilt(c.horizontal, c.vertical);
        EXPECT_NEAR(a.x * 3.0f, c.steer, 1e-5f) << c.name;
        EXPECT_NEAR((a.y + 0.5f) * 3.0f, c.climb, 1e-5f) << c.name;
        EXPECT_NEAR(glm::length(a), 1.0f, 5e-3f) << c.name;
    }
    EXPECT_EQ(emulatedTilt(0, 0), Input::levelAcceleration);
}

class WindowLoop : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        renderer_.reset();  // the app makes its own
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        hooks_.onQuit = [this] { ++quits_; };
        hooks_.onFocusLost = [this] { ++focusLosses_; };
        // One folder a process: CTest runs the cases of this suite side by side, and each removes its own.
        hooks_.screenshotFolder =
            std::filesystem::temp_directory_path() / ("coralwick_window_test_" + std::to_string(::getpid()));
        app_ = std::make_unique<WindowApp>(engine_, *window_, hooks_);
    }
    void TearDown() override {
        app_.reset();
        std::filesystem::remove_all(hooks_.screenshotFolder);
    }
    static SDL_Event key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        return e;
    }

    WindowAppHooks hooks_;
    std::unique_ptr<WindowApp> app_;
    int quits_ = 0;
    int focusLosses_ = 0;
};

TEST_F(WindowLoop, MouseAndFingerBecomeOnePointerInScreenPixelsFromTheBottom) {
    SdlInput& input = app_->input();
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 50;
    input.handle(motion);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 30, 50));
    // A touch also arrives as a synthetic mouse click, which must not make a second pointer.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    input.handle(finger);
    finger.tfinger.fingerId = 8;  // a second finger is ignored
    input.handle(finger);

    const std::vector<PointerEvent> events = engine_.input().takePointerEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].phase, PointerPhase::down);
    EXPECT_EQ(events[0].position, Vec2(10, frameHeight - 20));
    EXPECT_EQ(events[1].phase, PointerPhase::drag);
    EXPECT_EQ(events[1].position, Vec2(30, frameHeight - 50));
    EXPECT_EQ(events[2].phase, PointerPhase::up);
    EXPECT_EQ(events[3].phase, PointerPhase::down);
    EXPECT_EQ(events[3].position, Vec2(frameWidth * 0.5f, frameHeight * 0.75f));
}

TEST_F(WindowLoop, EscapeAndThePhonesBackButtonPressBack) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        app_->input().handle(key(code));
        engine_.input().beginFrame();
        EXPECT_TRUE(engine_.input().backDown()) << code;
        engine_.input().beginFrame();
        EXPECT_FALSE(engine_.input().backDown()) << code;
    }
}

TEST_F(WindowLoop, FramesRunTheEngineMoveParticlesAndCapAStall) {
    addCamera({0, 0, -6});
    auto& emitter = engine_.scene().createObject("bubbles").add<Emitter>();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(app_->runFrame(1.0 / 60.0));
    EXPECT_EQ(engine_.clock().frameCount(), 10);
    EXPECT_FALSE(emitter.particles.empty());
    const double before = engine_.gameTime();
    app_->runFrame(5.0);
    EXPECT_NEAR(engine_.gameTime() - before, WindowApp::maxFrameSeconds, 1e-9);
}

TEST_F(WindowLoop, F12WritesTheFrameAsPng) {
    addCamera({0, 0, -5});
    addMesh("mesh/cube", {0, 0, 0});
    SDL_Event e = key(SDL_SCANCODE_F12);
    SDL_PushEvent(&e);
    ASSERT_TRUE(app_->runFrame(1.0 / 60.0));
    ASSERT_TRUE(app_->lastScreenshot().has_value());
    ImageData shot = readPng(*app_->lastScreenshot());
    EXPECT_EQ(shot.width, frameWidth);
    EXPECT_EQ(shot.height, frameHeight);
    EXPECT_FALSE(isBackground(screenPixel(shot, frameWidth / 2, frameHeight / 2)));
}

// Where the picture went is shown over the game, at the top, for two seconds; the picture itself is
// the game alone.
TEST_F(WindowLoop, F12TellsWhereThePictureWentForTwoSeconds) {
    addCamera({0, 0, -5});
    SDL_Event e = key(SDL_SCANCODE_F12);
    SDL_PushEvent(&e);
    ASSERT_TRUE(app_->runFrame(1.0 / 60.0));
    ASSERT_TRUE(app_->lastScreenshot().has_value());
    EXPECT_EQ(app_->notice(), "Screenshot saved: " + app_->lastScreenshot()->string());
    // The notice's band (see WidgetDraw) is drawn after the picture is taken.
    EXPECT_TRUE(isBackground(screenPixel(readPng(*app_->lastScreenshot()), frameWidth / 2, frameHeight - 3)));

    for (int frame = 1; frame < 110; ++frame) ASSERT_TRUE(app_->runFrame(1.0 / 60.0));  // 1.83 s in all
    EXPECT_FALSE(app_->notice().empty());
    for (int frame = 0; frame < 12; ++frame) ASSERT_TRUE(app_->runFrame(1.0 / 60.0));
    EXPECT_TRUE(app_->notice().empty());
}

TEST_F(WindowLoop, AScreenshotThatCannotBeWrittenSaysSo) {
    std::filesystem::create_directories(hooks_.screenshotFolder.parent_path());
    const auto blocked = hooks_.screenshotFolder / "a file, not a folder";
    std::filesystem::create_directories(hooks_.screenshotFolder);
    std::ofstream(blocked) << "x";
    hooks_.screenshotFolder = blocked;
    app_ = std::make_unique<WindowApp>(engine_, *window_, hooks_);
    app_->requestScreenshot();
    ASSERT_TRUE(app_->runFrame(1.0 / 60.0));
    EXPECT_FALSE(app_->lastScreenshot().has_value());
    EXPECT_EQ(app_->notice().rfind("Screenshot not saved: ", 0), 0u) << app_->notice();
    hooks_.screenshotFolder = blocked.parent_path();
}

// F12's picture is a new file of the data folder, reached through the folder held open: a link planted
// at its name is never written through, and the picture is the player's alone (mode 0600).
TEST_F(WindowLoop, F12WritesANewPrivateFileAndNeverThroughAPlantedLink) {
    namespace fs = std::filesystem;
    fs::create_directories(hooks_.screenshotFolder);
    const fs::path victim = hooks_.screenshotFolder.parent_path() /
                            ("coralwick_window_test_victim_" + std::to_string(::getpid()));
    std::ofstream(victim) << "precious";
    // A link at the first picture's name for every second the picture could be taken in.
    const std::time_t now = std::time(nullptr);
    for (std::time_t second = now - 1; second <= now + 30; ++second) {
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&second));
        fs::create_symlink(victim, hooks_.screenshotFolder / ("coralwick-" + std::string(stamp) + "-1.png"));
    }
    const int folder = ::open(hooks_.screenshotFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const std::unique_ptr<FileOps> files = fileOpsIn(folder);
    hooks_.screenshotFiles = files.get();
    app_ = std::make_unique<WindowApp>(engine_, *window_, hooks_);
    addCamera({0, 0, -5});

    app_->requestScreenshot();
    ASSERT_TRUE(app_->runFrame(1.0 / 60.0));
    EXPECT_FALSE(app_->lastScreenshot().has_value());
    EXPECT_EQ(app_->notice().rfind("Screenshot not saved: ", 0), 0u) << app_->notice();
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");

    app_->requestScreenshot();  // the second picture's name holds no link
    ASSERT_TRUE(app_->runFrame(1.0 / 60.0));
    ASSERT_TRUE(app_->lastScreenshot().has_value()) << app_->notice();
    EXPECT_EQ(fs::status(*app_->lastScreenshot()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readPng(*app_->lastScreenshot()).width, frameWidth);
    app_.reset();
    ::close(folder);
    fs::remove(victim);
}

TEST_F(WindowLoop, FocusLossReachesItsHookOnTheLoopAndQuitEndsTheLoopOnce) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = SDL_GetWindowID(window_->handle());
    SDL_PushEvent(&focus);
    ASSERT_TRUE(app_->runFrame(1.0 / 60.0));
    EXPECT_EQ(focusLosses_, 1);
    EXPECT_FALSE(window_->focused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(app_->runFrame(1.0 / 60.0));
    EXPECT_FALSE(app_->runFrame(1.0 / 60.0));
    EXPECT_EQ(quits_, 1);
}

TEST_F(WindowLoop, AStepHookReplacesTheEngineFrame) {
    double covered = 0.0;
    hooks_.step = [&](double seconds) {
        covered += seconds;
        engine_.frame(seconds);
    };
    app_.reset();
    app_ = std::make_unique<WindowApp>(engine_, *window_, hooks_);
    app_->runFrame(0.25);
    app_->runFrame(0.25);
    EXPECT_DOUBLE_EQ(covered, 0.5);
    EXPECT_EQ(engine_.clock().frameCount(), 2);
}

// Without X11 or Wayland SDL would quietly fall back to its invisible offscreen driver; a window the
// player asked for must fail with a message instead.
TEST(SdlWindowWithoutDisplay, RefusesToOpenAnInvisibleWindow) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    const std::string savedDriver = saved ? saved : "";
    unsetenv("SDL_VIDEODRIVER");
    try {
        SdlWindow window(WindowOptions{});
        EXPECT_NE(window.videoDriver(), "offscreen") << "only a real display driver may open";
    } catch (const WindowError& e) {
        EXPECT_NE(std::string(e.what()).find("no display"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
    if (saved) setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
}

}  // namespace
}  // namespace cw::test
