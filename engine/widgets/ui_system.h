#pragma once
// The widgets' part of the frame (step 1, input). At beginFrame it lays out every canvas for
// Engine::screen(), then routes the frame's pointer events (Input::takePointerEvents) in order, laying
// out again before each one so a handler's changes count for the next event:
// - down: the topmost picture at the point is hit (widget_layout.h: hitTest); of its object and that
//   object's parents, the nearest enabled Button
//   becomes pressed and selected, the nearest PointerHandlers gets its onDown bindings, and the nearest
//   ScrollList is remembered for dragging;
// - drag: the PointerHandlers that got the down gets onDrag, wherever the pointer now is; a ScrollList
//   that got the down scrolls by the vertical movement once the pointer has moved `dragThreshold`
//   pixels from the down, and the press of a button inside it is then cancelled;
// - up: the PointerHandlers that got the down gets onUp; a pressed Button is clicked if the up is on it.
// Before each event Input::setPointerPosition is set to its position, so handlers can read it. An object
// that left the tree or was destroyed between the down and a later event gets nothing more.
//
// Then the frame's wheel turns scroll the ScrollList under the pointer, and the navigation keys
// (Input::takeNavigationKeys) move the focus: the selected widget, among the focus candidates
// (focus_candidates.h: the buttons a pointer could press now).
// - The first key after a pointer down only shows where the focus is (a highlight the renderer draws
//   around it); so does any key while the focus is on no candidate, which places it first.
// - Directions and next/previous move it (focusStep); press presses it as a finger would; cancel presses
//   the Button marked "cancel" drawn last among the candidates (and the back key of that frame is then
//   taken: Input::takeBack); page up/down and first/last move the
//   list around the focus (else the one under the pointer) by a page or to an end, and a focus that
//   left the list's view comes to the first entry inside it. A focus that goes into a list's hidden
//   part scrolls it into view.
// - Placing the focus: back to where it was before the panel it is lost to opened, when that can take it
//   again; else the first candidate marked "firstFocus"; else (on a key) the first candidate.
// - While the highlight shows, a focus that can no longer be reached (a panel opened over it, or it was
//   hidden) is placed again at once, when a place of the first two kinds is there.
// Navigation can be switched off (while the keys steer a game): its keys are then dropped and no
// highlight shows.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/widgets/focus_candidates.h"

namespace cw {

class UiSystem : public EngineSystem {
public:
    // Pixels the pointer must move from its down before a drag scrolls a list.
    static constexpr float dragThreshold = 10.0f;
    // Reference pixels a list moves per notch of the wheel.
    static constexpr float wheelStep = 60.0f;
    // Reference pixels kept between a focused entry and its list's edge when it is scrolled into view.
    static constexpr float revealMargin = 8.0f;
    // Places the focus remembered to come back to.
    static constexpr std::size_t returnDepth = 8;

    explicit UiSystem(Engine& engine);

    void beginFrame(Engine& engine) override;
    void sceneClearing() override;

    // Lays out every canvas for the current screen now (the renderer calls it before drawing).
    void layout();

    // The widget object selected last (the button pressed last, or the one the keys moved the focus to);
    // nullptr if none or it was destroyed.
    GameObject* selected() const { return selected_.get(); }
    // The selected widget while its focus highlight is to be drawn, else nullptr.
    GameObject* highlighted() const { return navigationEnabled_ && focusShown_ ? selected_.get() : nullptr; }
    void setNavigationEnabled(bool on) { navigationEnabled_ = on; }

    // Presses the Button on `object` as a finger would: it becomes selected, then it is clicked.
    // Refused with a "UI:" log line when the object is not active in the tree or carries no enabled
    // Button; returns whether it was clicked.
    bool press(GameObject& object);

    // The topmost object at `point` in screen pixels that takes the pointer, laid out afresh.
    GameObject* hitTest(Vec2 point);

    // Scrolls the list around `candidate`, if it is in one, just far enough to show it whole (and
    // revealMargin), as a finger scrolls an entry into view before it presses it.
    void scrollIntoView(const FocusCandidate& candidate);

private:
    void route(const PointerEvent& event);
    void pointerDown(Vec2 position);
    void pointerDrag(Vec2 position);
    void pointerUp(Vec2 position);

    std::vector<FocusCandidate> focusCandidates();
    void wheel(const WheelEvent& event);
    void navigate(NavigationKey key);
    void keepFocusReachable();
    // Places the focus as the header says; `anywhere`: also on the first candidate. False if it is not.
    bool placeFocus(const std::vector<FocusCandidate>& candidates, bool anywhere);
    void focusOn(const FocusCandidate& candidate);
    void moveList(NavigationKey key, const std::vector<FocusCandidate>& candidates);

    Engine& engine_;
    ObjectRef selected_;
    ObjectRef pressedButton_;
    ObjectRef pointerTarget_;
    ObjectRef scrollTarget_;
    Vec2 downPosition_{0.0f};
    Vec2 lastPosition_{0.0f};
    bool scrolling_ = false;
    bool navigationEnabled_ = true;
    bool focusShown_ = false;
    std::vector<ObjectRef> returnTo_;  // oldest first
};

}  // namespace cw
