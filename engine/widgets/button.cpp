/*
 * Exposes the button's and pointer handlers' scene-file fields and runs a click, which goes first
 * to the bound calls and then to the handlers held in code.
 */
#include "engine/widgets/button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace cw {

// The table is built on the first call and shared by all buttons.
const FieldTable<Button>& Button::fields() {
    static const auto table = FieldTable<Button>{}
                                  .add("onClick", &Button::onClick_)
                                  .add("firstFocus", &Button::firstFocus_)
                                  .add("cancel", &Button::cancel_);
    return table;
}

// handlers_ is left out on purpose of the list: a copy takes the bound calls and flags but not the
// handlers of the source.
Button::Button(const Button& other)
    : ComponentOf<Button>(other), onClick_(other.onClick_), firstFocus_(other.firstFocus_), cancel_(other.cancel_) {}

void Button::click() {
    if (!hasOwner() || !object().scene()) {
        logLine("UI", "a button outside a scene cannot be clicked");
        return;
    }
    Scene& scene = *object().scene();
    // The handlers are copied after this call, so one that a bound call adds to this button
    // already runs in the same click.
    invokeAll(onClick_, scene);
    // A copy: a handler may add handlers or destroy this object (its memory stays until the frame ends).
    const auto handlers = handlers_;
    for (const auto& h : handlers) h();
}

const FieldTable<PointerHandlers>& PointerHandlers::fields() {
    static const auto table = FieldTable<PointerHandlers>{}
                                  .add("onDown", &PointerHandlers::onDown_)
                                  .add("onDrag", &PointerHandlers::onDrag_)
                                  .add("onUp", &PointerHandlers::onUp_);
    return table;
}

}  // namespace cw
