#include "app/console_press.h"

#include "app/game_session.h"
#include "app/object_json.h"
#include "engine/widgets/button.h"
#include "engine/widgets/focus_candidates.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/screen_rect.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_system.h"
#include "engine/widgets/widget_layout.h"

namespace {

std::string quoted(const std::string& name) { return "'" + name + "'"; }

// Whether a picture of the button (on its object or below it) takes the pointer at all: a button whose
// pictures are all hidden cannot be touched anywhere.
bool showsPicture(const cw::GameObject& o) {
    if (!o.activeInTree()) return false;
    const auto* image = o.get<cw::Image>();
    const auto* label = o.get<cw::TextLabel>();
    if ((image && image->enabled() && image->catchesPointer()) || (label && label->enabled() && label->catchesPointer()))
        return true;
    for (const auto& child : o.children())
        if (showsPicture(*child)) return true;
    return false;
}

// Presses the button of `object` as a finger would: only a button a pointer could press now (a focus
// candidate, focus_candidates.h), scrolled into view first when it is in a list; else the reason.
std::string press(GameSession& session, cw::GameObject& object, const std::string& what) {
    const auto* button = object.get<cw::Button>();
    if (!button) return what + " has no button";
    if (!button->enabled()) return what + " is disabled";
    if (!object.activeInTree()) return what + " is not active";
    cw::Engine& engine = session.engine();
    cw::UiSystem& ui = session.ui();
    // An entry of a list is first scrolled into view, up or down, as a finger drags a list, and then
    // judged where it has come to.
    if (cw::GameObject* list = cw::nearestWith<cw::ScrollList>(object.parent()); list && object.get<cw::ScreenRect>()) {
        ui.scrollIntoView({&object, object.get<cw::ScreenRect>()->rect(), list});
        ui.layout();
    }
    const std::vector<cw::FocusCandidate> candidates =
        cw::focusCandidates(cw::widgetsInDrawOrder(engine.scene(), engine.screen()));
    const int at = cw::candidateIndex(candidates, &object);
    if (at < 0) {
        if (!showsPicture(object)) return what + " is hidden";
        const auto* rect = object.get<cw::ScreenRect>();
        const cw::GameObject* over = rect ? ui.hitTest(rect->rect().center()) : nullptr;
        return over ? what + " is covered at its centre by " + quoted(over->name()) : what + " is not on the screen";
    }
    return ui.press(object) ? std::string() : what + " could not be pressed";
}

}  // namespace

std::string pressNamed(GameSession& session, const std::string& name) {
    cw::Scene& scene = session.engine().scene();
    cw::GameObject* object = scene.findByName(name);
    if (!object)
        return scene.inspectByName(name) ? quoted(name) + " is not active"
                                         : "no object named " + quoted(name);
    return press(session, *object, quoted(name));
}

std::string pressChild(GameSession& session, const std::string& parent, std::size_t index) {
    cw::GameObject* object = session.engine().scene().findByName(parent);
    if (!object) return "no active object named " + quoted(parent);
    const std::vector<cw::GameObject*> children = activeChildren(*object);
    if (index >= children.size())
        return quoted(parent) + " has " + std::to_string(children.size()) + " active children, no " +
               std::to_string(index);
    return press(session, *children[index], "child " + std::to_string(index) + " of " + quoted(parent));
}
