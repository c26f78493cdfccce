#pragma once
// Widgets that take the pointer: buttons and panels with pointer handlers.
//
// A Button is clicked when the pointer goes down and comes up on it (or by UiSystem::press). A click
// runs the scene's bindings ("onClick") first, in order, then the handlers added in code, in the order
// they were added. A disabled Button is not clicked. Handlers added in code belong to this object
// alone: a copy of the object (a template instance) starts with the scene's bindings only.
//
// For the keyboard and the gamepad (ui_system.h): a Button marked "firstFocus" is where the focus goes
// when it comes to a panel afresh, and one marked "cancel" is pressed by the cancel key (Escape, a
// pad's B) while it can take the focus.
//
// PointerHandlers carries the bindings for pointer down, drag and up on a panel ("onDown", "onDrag",
// "onUp"). Drags and the up go to the object that got the down, wherever the pointer moves; the
// pointer's position is in Input::pointerPosition while they run.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/widgets/binding.h"

namespace cw {

class Button : public ComponentOf<Button> {
public:
    static constexpr const char* kind = "Button";
    static const FieldTable<Button>& fields();

    Button() = default;
    Button(const Button& other);  // copies the bindings, not the code handlers

    const std::vector<Binding>& onClick() const { return onClick_; }
    void addBinding(Binding binding) { onClick_.push_back(std::move(binding)); }
    void addClickHandler(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    bool firstFocus() const { return firstFocus_; }
    bool cancel() const { return cancel_; }

    // Runs the bindings, then the code handlers. Handlers added during the click run from the next one.
    // UiSystem::press also makes the button the selected widget first; use that to press as a player.
    void click();

private:
    std::vector<Binding> onClick_;
    std::vector<std::function<void()>> handlers_;
    bool firstFocus_ = false;
    bool cancel_ = false;
};

class PointerHandlers : public ComponentOf<PointerHandlers> {
public:
    static constexpr const char* kind = "PointerHandlers";
    static const FieldTable<PointerHandlers>& fields();

    const std::vector<Binding>& onDown() const { return onDown_; }
    const std::vector<Binding>& onDrag() const { return onDrag_; }
    const std::vector<Binding>& onUp() const { return onUp_; }

private:
    std::vector<Binding> onDown_;
    std::vector<Binding> onDrag_;
    std::vector<Binding> onUp_;
};

}  // namespace cw
