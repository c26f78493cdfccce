#pragma once
// Pressing buttons as a finger would (UiSystem::press: the button becomes the selected widget, then
// its click handlers run), shared by the console's click commands and the autopilot.
// Each returns an empty text on success, else the reason it could not press.
#include <cstddef>
#include <string>

class GameSession;

// The first active object named `name`.
std::string pressNamed(GameSession& session, const std::string& name);
// The `index`-th (from 0) active child of the first active object named `parent`.
std::string pressChild(GameSession& session, const std::string& parent, std::size_t index);
