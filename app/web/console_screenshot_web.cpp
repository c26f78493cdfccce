#include "app/console_screenshot.h"

#include <stdexcept>

#include "app/game_session.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/widgets/ui_system.h"
#include "platform/sdl_window.h"

// In a page the game's own WebGL context is current and no second one can be had: the console's
// renderer draws the session's frame into the page's canvas (the next frame draws over it) and reads it
// back at once, before the browser shows it.
ConsoleScreenshots::ConsoleScreenshots() = default;

ConsoleScreenshots::~ConsoleScreenshots() = default;

std::string ConsoleScreenshots::take(GameSession& session, const std::filesystem::path& file) {
    cw::Engine& engine = session.engine();
    try {
        if (!renderer_ || drawnEngine_ != &engine) {
            renderer_ = std::make_unique<cw::Renderer>(engine.resources());
            drawnEngine_ = &engine;
        }
    } catch (const std::exception& e) {
        renderer_.reset();
        return std::string("no drawing: ") + e.what();
    }
    session.ui().layout();
    renderer_->draw(engine.scene(), engine.screen());
    if (!cw::writePng(renderer_->readFrame(), file)) return "cannot write " + file.string();
    return {};
}
