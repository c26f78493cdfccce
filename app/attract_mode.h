#pragma once
// The demo in a window: an attract mode. The autopilot (app/demo.h) plays the chosen games one after
// the other, and starts over when they are done, until the player does something real: a touch, a
// click, a key or a pad input. Then it lets go of the controls for the rest of the run. What the
// autopilot does itself (the back key that ends its free swim, its presses on the level chooser)
// goes through the game's input, never through the devices, so it never counts as the player's.
#include <memory>
#include <vector>

class GameSession;
class Autopilot;

class AttractMode {
public:
    // `games`: game numbers 0..5 in play order; empty: all six.
    AttractMode(GameSession& session, std::vector<int> games);
    ~AttractMode();
    AttractMode(const AttractMode&) = delete;
    AttractMode& operator=(const AttractMode&) = delete;

    // Runs before every frame. `playerActed`: the devices reported the player's input for this frame.
    void beforeFrame(bool playerActed);
    // Whether the autopilot still has the controls.
    bool playing() const { return pilot_ != nullptr; }

private:
    GameSession& session_;
    std::vector<int> games_;
    std::unique_ptr<Autopilot> pilot_;
};
