/*
 * Renders the session's scene offscreen and saves it as a PNG, keeping window and renderer between
 * calls. take() first brings both up to date, then lays out the widgets, draws, reads the frame
 * back and writes it.
 */
#include "app/console_screenshot.h"

#include <stdexcept>

#include "app/game_session.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/widgets/ui_system.h"
#include "platform/sdl_window.h"

ConsoleScreenshots::ConsoleScreenshots() = default;

ConsoleScreenshots::~ConsoleScreenshots() {
    renderer_.reset();  // while its context is still there
    window_.reset();
}

std::string ConsoleScreenshots::take(GameSession& session, const std::filesystem::path& file) {
    cw::Engine& engine = session.engine();
    const cw::Screen screen = engine.screen();
    try {
        const bool resized =
            window_ && (window_->screen().width != screen.width || window_->screen().height != screen.height);
        const int samples = session.smoothEdges() ? cw::smoothEdgeSamples : 0;
        if (!window_ || resized || samples != samples_) {
            // The renderer goes first, as it needs the old window's context; being null, it is
            // then rebuilt below.
            renderer_.reset();
            window_.reset();
            window_ = std::make_unique<cw::SdlWindow>(
                cw::offscreenWindowOptions(screen.width, screen.height, cw::GlApi::desktop33, samples));
            samples_ = samples;
        }
        if (!renderer_ || drawnEngine_ != &engine) {
            renderer_ = std::make_unique<cw::Renderer>(engine.resources());
            drawnEngine_ = &engine;
        }
    } catch (const std::exception& e) {
        // Dropping both after a failure makes the next call start from nothing instead of using a
        // half-built pair.
        renderer_.reset();
        window_.reset();
        return std::string("no offscreen drawing: ") + e.what();
    }
    // Widget rectangles must be current before drawing, since commands may have changed the scene
    // since the last frame.
    session.ui().layout();
    renderer_->draw(engine.scene(), screen);
    if (!cw::writePng(renderer_->readFrame(), file)) return "cannot write " + file.string();
    return {};
}
