#pragma once
// Pressing buttons as a finger would, shared by the console's click commands and the autopilot: at
// the centre of the button's rectangle, through the window's hit test (a button in a scrolling list is
// first scrolled into view), the button then becomes the selected widget and its click handlers run
// (UiSystem::press). A button that is disabled, hidden or covered at its centre by another widget
// that takes the pointer is not pressed. Each returns an empty text on success, else the reason.
#include <cstddef>
#include <string>

class GameSession;

// The first active object named `name`.
std::string pressNamed(GameSession& session, const std::string& name);
// The `index`-th (from 0) active child of the first active object named `parent`.
std::string pressChild(GameSession& session, const std::string& parent, std::size_t index);
