#pragma once
// What the console tells about scene objects, as JSON: positions, colours and widget values as a
// player would read them. Numbers are rounded to 5 decimals so that float noise does not make two
// equal games print differently, and -0 prints as 0.
#include "app/console_output.h"
#include "engine/core/game_object.h"

double roundedNumber(double value);
ConsoleJson vectorJson(cw::Vec3 v);
ConsoleJson vectorJson(cw::Vec4 v);

// name, tag, active, activeInTree, position (world), euler (world, degrees), scale (local),
// children (names in order), and where the components exist: text, color (RGBA 0..1), sprite, texture,
// slider {value, min, max}, anchors [min x, min y, max x, max y], enabled (the flag of its text, image,
// slider, button or mesh, in that order), components [{kind, enabled}].
ConsoleJson describeObject(const cw::GameObject& object);

// {name, position, scale} of one object, for `tagged`.
ConsoleJson summarizeObject(const cw::GameObject& object);

// The object's children whose own active flag is set, in order.
std::vector<cw::GameObject*> activeChildren(const cw::GameObject& parent);
