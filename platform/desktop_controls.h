#pragma once
// What the settings panel may ask of the app around the game when the app is a desktop program: full
// screen or a window, the frame cap, smooth edges, and quitting. A browser page has none of them (the panel then
// shows no rows for them).
namespace cw {

class DesktopControls {
public:
    virtual ~DesktopControls() = default;
    virtual bool fullscreen() const = 0;
    // The window goes full screen or back into a window, and is kept so for the next runs.
    virtual void setFullscreen(bool on) = 0;
    // Frames at the display's rate (true), or as fast as they are drawn.
    virtual void setFrameCap(bool capped) = 0;
    // Edges smoothed by multisampling or drawn sharp, from the next frame (a window opened sharp has
    // no samples to smooth with: there it holds from the next start).
    virtual void setSmoothEdges(bool on) = 0;
    // Ends the game as closing the window does: the game's quit step runs, the coins are saved.
    virtual void quit() = 0;
};

// The headless console's: it has no window, so it remembers what was asked; a quit ends the console
// as its `quit` command does.
class HeadlessControls : public DesktopControls {
public:
    bool fullscreen() const override { return fullscreen_; }
    void setFullscreen(bool on) override { fullscreen_ = on; }
    void setFrameCap(bool capped) override { frameCap_ = capped; }
    void setSmoothEdges(bool) override {}  // its screenshots follow the session's choice themselves
    void quit() override { quitAsked_ = true; }

    bool frameCap() const { return frameCap_; }
    bool quitAsked() const { return quitAsked_; }

private:
    bool fullscreen_ = false;
    bool frameCap_ = true;
    bool quitAsked_ = false;
};

}  // namespace cw
