/*
 * Turns the frame's queued pointer, wheel and key input into selection, handler calls, button
 * clicks and list offsets. A down records which button, handler object and list it landed on;
 * later drags and the up work from those records, passing them through live() first because
 * handlers may have hidden or destroyed the objects. A down overwrites the records and an up
 * clears them, so none of them carries into the next gesture.
 */
#include "engine/widgets/ui_system.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/widget_layout.h"

namespace cw {
namespace {

// The referenced object if it still takes part in the scene.
GameObject* live(const ObjectRef& ref) {
    GameObject* o = ref.get();
    return o && o->activeInTree() ? o : nullptr;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

void UiSystem::layout() { layoutWidgets(engine_.scene(), engine_.screen()); }

GameObject* UiSystem::hitTest(Vec2 point) { return cw::hitTest(engine_.scene(), engine_.screen(), point); }

void UiSystem::beginFrame(Engine& engine) {
    layout();
    for (const PointerEvent& event : engine.input().takePointerEvents()) {
        layout();
        route(event);
    }
    for (const WheelEvent& event : engine.input().takeWheelEvents()) wheel(event);
    // Taken before the enabled check, so keys pressed while navigation is off are dropped instead
    // of acting once it is switched on.
    const std::vector<NavigationKey> keys = engine.input().takeNavigationKeys();
    if (!navigationEnabled_) return;
    for (NavigationKey key : keys) navigate(key);
    if (keys.empty()) keepFocusReachable();
}

void UiSystem::sceneClearing() {
    // navigationEnabled_ keeps its value, since it is a setting and does not point into the scene
    // being cleared.
    selected_ = {};
    pressedButton_ = {};
    pointerTarget_ = {};
    scrollTarget_ = {};
    scrolling_ = false;
    focusShown_ = false;
    returnTo_.clear();
}

bool UiSystem::press(GameObject& object) {
    const Button* button = object.get<Button>();
    if (!object.activeInTree() || object.destroyed() || !button || !button->enabled()) {
        logLine("UI", "'" + object.name() + "' cannot be pressed: it is not an active, enabled button");
        return false;
    }
    // Selected before the click, so a click handler that reads selected() finds this button.
    selected_ = &object;
    object.get<Button>()->click();
    return true;
}

void UiSystem::route(const PointerEvent& event) {
    engine_.input().setPointerPosition(event.position);
    switch (event.phase) {
    case PointerPhase::down:
        pointerDown(event.position);
        break;
    case PointerPhase::drag:
        pointerDrag(event.position);
        break;
    case PointerPhase::up:
        pointerUp(event.position);
        break;
    }
}

void UiSystem::pointerDown(Vec2 position) {
    GameObject* hit = hitTest(position);
    GameObject* button = nearestWith<Button>(hit);
    pressedButton_ = button;
    // A down that hits no enabled button keeps the earlier selection.
    if (button) selected_ = button;
    focusShown_ = false;
    pointerTarget_ = nearestWith<PointerHandlers>(hit);
    scrollTarget_ = nearestWith<ScrollList>(hit);
    downPosition_ = position;
    lastPosition_ = position;
    scrolling_ = false;
    if (GameObject* target = live(pointerTarget_)) invokeAll(target->get<PointerHandlers>()->onDown(), engine_.scene());
}

void UiSystem::pointerDrag(Vec2 position) {
    if (GameObject* target = live(pointerTarget_)) invokeAll(target->get<PointerHandlers>()->onDrag(), engine_.scene());
    if (GameObject* viewport = live(scrollTarget_)) {
        if (!scrolling_ && glm::length(position - downPosition_) >= dragThreshold) {
            scrolling_ = true;
            pressedButton_ = {};  // a scrolling finger does not click what it started on
            // Scrolling starts from the down, so the movement spent reaching the threshold is not
            // lost: a down at y 100 with straight drags to 106 and 112 at scale 2 moves the offset
            // by 0 and then 6.
            lastPosition_ = downPosition_;
        }
        if (scrolling_) {
            auto* scroll = viewport->get<ScrollList>();
            const float scale = viewport->get<ScreenRect>() ? viewport->get<ScreenRect>()->scale() : 1.0f;
            // Dragging up moves the content up.
            scroll->setOffset(scroll->offset() + (position.y - lastPosition_.y) / scale);
        }
    }
    lastPosition_ = position;
}

void UiSystem::pointerUp(Vec2 position) {
    if (GameObject* target = live(pointerTarget_)) invokeAll(target->get<PointerHandlers>()->onUp(), engine_.scene());
    // Looked up after onUp has run, so a button that handler hid is not clicked.
    GameObject* button = live(pressedButton_);
    pressedButton_ = {};
    pointerTarget_ = {};
    scrollTarget_ = {};
    scrolling_ = false;
    // Handlers of the up may have changed the widgets; the click goes where the finger is now.
    layout();
    if (button && nearestWith<Button>(hitTest(position)) == button) press(*button);
}

}  // namespace cw
