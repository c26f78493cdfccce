#pragma once
// The desktop game's window as players of desktop games expect it: it opens full screen, or at the
// size and place it had, as it was when the game last quit (platform/window_placement.h), unless the
// command line asks otherwise for this run (--fullscreen, --windowed, --size: what they set is not
// kept); and it shows the game's icon.
#include <filesystem>
#include <future>
#include <optional>

#include "app/options.h"
#include "platform/desktop_controls.h"
#include "platform/sdl_window.h"
#include "platform/window_placement.h"

class GameSession;
namespace cw {
class WindowApp;
}

// The window of this run: the command line's choices over the remembered placement.
cw::WindowOptions windowOptionsFor(const AppOptions& options, const std::optional<cw::WindowPlacement>& remembered);
// What to keep at quit: the window as it is `now`, but what the command line set keeps the value
// remembered before.
cw::WindowPlacement placementToKeep(const AppOptions& options, const std::optional<cw::WindowPlacement>& remembered,
                                    const cw::WindowPlacement& now);

// The placement kept in `dataFolder` (this run's, already opened), read before the window opens.
class RememberedWindow {
public:
    // `dataFolder` is the data folder's files, reached by name (cw::DataFolder::files()); it must outlive
    // this object.
    RememberedWindow(const AppOptions& options, cw::FileOps& dataFolder);
    cw::WindowOptions windowOptions() const { return windowOptionsFor(options_, remembered_); }
    // Keeps the window's placement for the next run (call while the game still holds its folder).
    void keep(const cw::SdlWindow& window) const;
    // The player chose full screen or a window in the game: that is kept at once, over the command line.
    void chooseFullscreen(const cw::SdlWindow& window);

private:
    const AppOptions& options_;
    cw::FileOps& folder_;
    std::optional<cw::WindowPlacement> remembered_;
};

// The settings panel's full screen, frame cap, smooth edges and quit, in the desktop window.
class WindowControls : public cw::DesktopControls {
public:
    WindowControls(cw::SdlWindow& window, RememberedWindow& remembered) : window_(window), remembered_(remembered) {}
    // The loop that a quit ends, once it is made.
    void setApp(cw::WindowApp* app) { app_ = app; }

    bool fullscreen() const override { return window_.fullscreen(); }
    void setFullscreen(bool on) override;
    void setFrameCap(bool capped) override { window_.setFrameCap(capped); }
    void setSmoothEdges(bool on) override;
    void quit() override;

private:
    cw::SdlWindow& window_;
    RememberedWindow& remembered_;
    cw::WindowApp* app_ = nullptr;
};

// The game's icon for the window, drawn with the session's meshes on a thread of its own (it takes
// about as long as a frame), so the first frames need not wait for it. A failure is a log line.
class GameIcon {
public:
    // The session's resources must not change while the icon is drawn (they do not after loading).
    explicit GameIcon(GameSession& session);
    // Gives the icon to the window once it is drawn; call every frame, on the window's thread.
    void showWhenDrawn(cw::SdlWindow& window);

private:
    std::future<cw::ImageData> drawing_;
};
