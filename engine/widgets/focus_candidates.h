#pragma once
// Where the focus of the keyboard and the gamepad can go, and where a key sends it: pure functions of
// the laid-out widgets (widgetsInDrawOrder), so the UiSystem and tests share one definition.
//
// A focus candidate is a widget object with an enabled Button that a pointer could press right now:
// the centre of its visible part (its rectangle inside its clip) is caught (catchesPointer) by the
// object itself or by one of its children, not by a widget drawn over it. So a panel that covers the
// screen, or a picker laid over a menu, leaves only its own buttons to the focus. A button scrolled out
// of its ScrollList counts while the list itself is not covered: moving the focus there scrolls it in.
#include <vector>

#include "engine/core/input.h"
#include "engine/widgets/widget_layout.h"

namespace cw {

struct FocusCandidate {
    GameObject* object = nullptr;
    Rect rect;                   // its laid-out rectangle, screen pixels (outside the list's view too)
    GameObject* list = nullptr;  // the innermost ScrollList around it, if any
};

// The candidates among `widgets`, in draw order.
std::vector<FocusCandidate> focusCandidates(const std::vector<WidgetEntry>& widgets);

// The index of `object` among `candidates`, or -1.
int candidateIndex(const std::vector<FocusCandidate>& candidates, const GameObject* object);

// Where `key` moves the focus from candidate `from`: next and previous go through the candidates in
// draw order and wrap around; a direction goes to the nearest candidate whose centre lies that way
// (scored by the distance along the direction plus twice the distance across it). Returns the index,
// or -1 when nothing lies that way or the key is not a move.
int focusStep(const std::vector<FocusCandidate>& candidates, int from, NavigationKey key);

}  // namespace cw
