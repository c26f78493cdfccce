/*
 * Turns command-line options and the remembered placement into the window to open, and works out
 * what to store for the next run. RememberedWindow loads the placement once at construction; its
 * later saves all pass through placementToKeep. WindowControls forwards the settings panel's
 * choices, and GameIcon hands over an image drawn on another thread.
 */
#include "app/desktop_window.h"

#include <chrono>
#include <stdexcept>

#include "app/game_session.h"
#include "app/window_app.h"
#include "art/app_icon.h"
#include "engine/core/log.h"

namespace {

// Large enough for the docks of high-density screens; the window manager scales it down.
constexpr int windowIconSize = 128;

}  // namespace

cw::WindowOptions windowOptionsFor(const AppOptions& options, const std::optional<cw::WindowPlacement>& remembered) {
    const cw::WindowPlacement kept = remembered.value_or(cw::WindowPlacement{});
    cw::WindowOptions window;
    // An explicit false in the options still beats a remembered true; only an unset option falls
    // back.
    window.fullscreen = options.fullscreen.value_or(kept.fullscreen);
    window.width = options.size ? options.size->width : kept.width;
    window.height = options.size ? options.size->height : kept.height;
    window.x = kept.x;
    window.y = kept.y;
    return window;
}

cw::WindowPlacement placementToKeep(const AppOptions& options, const std::optional<cw::WindowPlacement>& remembered,
                                    const cw::WindowPlacement& now) {
    const cw::WindowPlacement kept = remembered.value_or(cw::WindowPlacement{});
    cw::WindowPlacement next = now;
    if (options.fullscreen) next.fullscreen = kept.fullscreen;
    // Opened at 800 x 600 over a remembered 1280 x 720, a moved window stores its new position but
    // still 1280 x 720.
    if (options.size) {
        next.width = kept.width;
        next.height = kept.height;
    }
    return next;
}

RememberedWindow::RememberedWindow(const AppOptions& options, cw::FileOps& dataFolder)
    : options_(options), folder_(dataFolder), remembered_(cw::loadWindowPlacement(folder_)) {}

void RememberedWindow::keep(const cw::SdlWindow& window) const {
    cw::saveWindowPlacement(folder_, cw::windowPlacementFile, placementToKeep(options_, remembered_, window.placement()));
}

void RememberedWindow::chooseFullscreen(const cw::SdlWindow& window) {
    cw::WindowPlacement chosen = remembered_.value_or(cw::WindowPlacement{});
    chosen.fullscreen = window.fullscreen();
    // Updated before saving, because placementToKeep takes fullscreen from here when the command
    // line set it; otherwise the player's choice would be lost.
    remembered_ = chosen;
    cw::saveWindowPlacement(folder_, cw::windowPlacementFile, placementToKeep(options_, remembered_, window.placement()));
}

void WindowControls::setFullscreen(bool on) {
    // The window changes first, since chooseFullscreen reads the state back from it.
    window_.setFullscreen(on);
    remembered_.chooseFullscreen(window_);
}

void WindowControls::setSmoothEdges(bool on) {
    if (app_) app_->renderer().setSmoothEdges(on);
}

void WindowControls::quit() {
    if (app_) app_->requestQuit();
}

// The thread holds a reference to the session's resources; destroying the future waits for it, so
// this object must go before the session.
GameIcon::GameIcon(GameSession& session)
    : drawing_(std::async(std::launch::async, [&resources = session.engine().resources(), content = session.contentDir()] {
          try {
              return cw::art::scaledIcon(cw::art::drawAppIcon(resources, content), windowIconSize);
          } catch (const std::runtime_error& e) {
              cw::logLine("WINDOW", std::string("no icon: ") + e.what());
              return cw::ImageData{};
          }
      })) {}

void GameIcon::showWhenDrawn(cw::SdlWindow& window) {
    // The zero wait polls without blocking, and get() leaves the future invalid, so the icon is
    // set once.
    if (drawing_.valid() && drawing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        window.setIcon(drawing_.get());
}
