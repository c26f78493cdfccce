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
// that left the hierarchy or was destroyed between the down and a later event gets nothing more.
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace cw {

class UiSystem : public EngineSystem {
public:
    // Pixels the pointer must move from its down before a drag scrolls a list.
    static constexpr float dragThreshold = 10.0f;

    explicit UiSystem(Engine& engine);

    void beginFrame(Engine& engine) override;
    void sceneClearing() override;

    // Lays out every canvas for the current screen now (the renderer calls it before drawing).
    void layout();

    // The widget object selected last (the button pressed last); nullptr if none or it was destroyed.
    GameObject* selected() const { return selected_.get(); }

    // Presses the Button on `object` as a finger would: it becomes selected, then it is clicked.
    // Refused with a "UI:" log line when the object is not active in the hierarchy or carries no enabled
    // Button; returns whether it was clicked.
    bool press(GameObject& object);

    // The topmost object at `point` in screen pixels that takes the pointer, laid out afresh.
    GameObject* hitTest(Vec2 point);

private:
    void route(const PointerEvent& event);
    void pointerDown(Vec2 position);
    void pointerDrag(Vec2 position);
    void pointerUp(Vec2 position);

    Engine& engine_;
    ObjectRef selected_;
    ObjectRef pressedButton_;
    ObjectRef pointerTarget_;
    ObjectRef scrollTarget_;
    Vec2 downPosition_{0.0f};
    Vec2 lastPosition_{0.0f};
    bool scrolling_ = false;
};

}  // namespace cw
