#pragma once
// The real game drawn offscreen: a GameSession (headless, fixed seed, a data folder of its own) with
// its frames drawn by the Renderer into a Mesa context through SDL's offscreen driver, as the window
// and the console's screenshot draw them. Time moves only by the frames a test runs.
#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/render/renderer.h"
#include "engine/widgets/screen_rect.h"
#include "platform/sdl_window.h"
#include "tests/support/session_fixture.h"

namespace desktop::test {

// Number of pixels inside `rect` (screen pixels, y from the bottom) that differ between two frames of
// the same size by more than `threshold` in any colour channel; `outside` counts those outside instead.
int differingPixels(const cw::ImageData& a, const cw::ImageData& b, const cw::Rect& rect, int threshold = 8);
int differingPixelsOutside(const cw::ImageData& a, const cw::ImageData& b, const cw::Rect& rect,
                           int threshold = 8);
// Distinct colours of a frame (a blank frame has one).
int distinctColours(const cw::ImageData& frame);

class SessionFrames : public cw::test::SessionTest {
protected:
    // A screen of `width` x `height` pixels at `dpi` dots per inch.
    explicit SessionFrames(int width = 640, int height = 320, float dpi = 100.0f)
        : SessionTest("desktop"), width_(width), height_(height), dpi_(dpi) {}
    void TearDown() override;

    // Starts the game (sound as given, headless unless `window` is set) and runs its first frame.
    void start(bool window = false);
    // The current frame of the session, drawn as the window draws it, with `multisamples` samples per
    // pixel (the window's smooth edges; 0: none).
    cw::ImageData draw(int multisamples = cw::smoothEdgeSamples);
    // The laid-out rectangle of the active widget object `name` (screen pixels, y from the bottom).
    cw::Rect widgetRect(const std::string& name);
    // The level chooser's entry `game` pressed, `level` picked where the game has levels, and the game
    // run until it plays: the player's way in, where startGame sets the chooser's request directly.
    void chooseGame(int game, int level = 0);

    int width_, height_;
    float dpi_;
    std::unique_ptr<cw::SdlWindow> window_;
    std::unique_ptr<cw::Renderer> renderer_;
    int multisamples_ = 0;  // of window_
};

}  // namespace desktop::test
