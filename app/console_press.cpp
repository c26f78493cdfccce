#include "app/console_press.h"

#include "app/game_session.h"
#include "app/object_json.h"
#include "engine/widgets/button.h"
#include "engine/widgets/ui_system.h"

namespace {
std::string quoted(const std::string& name) { return "'" + name + "'"; }

std::string press(GameSession& session, cw::GameObject& object, const std::string& what) {
    const auto* button = object.get<cw::Button>();
    if (!button || !button->enabled() || !object.activeInHierarchy()) return what + " has no enabled button";
    return session.ui().press(object) ? std::string() : what + " could not be pressed";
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
