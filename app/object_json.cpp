/*
 * Turns a scene object into JSON for the console, either as a short summary or as a full
 * description. Both start from the object's own state, and the full one then asks for each widget
 * type it knows and adds keys only for those it finds. Positions, colours and widget values pass
 * through one rounding function on the way out. The functions only read the scene and keep nothing
 * between calls.
 */
#include "app/object_json.h"

#include <cmath>

#include "engine/core/render_components.h"
#include "engine/core/scene.h"
#include "engine/core/text_catalogue.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/screen_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

// 0.1f widens to 0.10000000149; times 1e5 and rounded that is 10000, so 0.1 comes out. A value
// like -0.000003 rounds to -0.0, which compares equal to 0.0 and is replaced by plain 0.0.
double roundedNumber(double value) {
    const double rounded = std::round(value * 1e5) / 1e5;
    return rounded == 0.0 ? 0.0 : rounded;
}

ConsoleJson vectorJson(cw::Vec3 v) {
    return ConsoleJson::array({roundedNumber(v.x), roundedNumber(v.y), roundedNumber(v.z)});
}

ConsoleJson vectorJson(cw::Vec4 v) {
    return ConsoleJson::array(
        {roundedNumber(v.x), roundedNumber(v.y), roundedNumber(v.z), roundedNumber(v.w)});
}

// The pointers are borrowed: the parent still owns its children, so use the list before the scene
// changes. A child under an inactive parent is still listed.
std::vector<cw::GameObject*> activeChildren(const cw::GameObject& parent) {
    std::vector<cw::GameObject*> active;
    for (const auto& child : parent.children())
        if (child->active()) active.push_back(child.get());
    return active;
}

ConsoleJson summarizeObject(const cw::GameObject& object) {
    return {{"name", object.name()},
            {"position", vectorJson(object.position())},
            {"scale", vectorJson(object.localScale())}};
}

ConsoleJson describeObject(const cw::GameObject& object) {
    ConsoleJson j;
    j["name"] = object.name();
    j["tag"] = object.tag();
    j["active"] = object.active();
    j["activeInTree"] = object.activeInTree();
    j["position"] = vectorJson(object.position());
    j["euler"] = vectorJson(cw::quatToEuler(object.rotation()));
    j["scale"] = vectorJson(object.localScale());
    // Starting from an empty array keeps "children" an array for an object that has none.
    ConsoleJson children = ConsoleJson::array();
    for (const auto& child : object.children()) children.push_back(child->name());
    j["children"] = std::move(children);

    // A null pointer here means the object has no such component, and its keys are left out.
    const auto* label = object.get<cw::TextLabel>();
    const auto* image = object.get<cw::Image>();
    const auto* mesh = object.get<cw::MeshView>();
    const auto* slider = object.get<cw::Slider>();
    const auto* button = object.get<cw::Button>();
    // The text as drawn, in the language the game speaks.
    if (label) j["text"] = object.scene() ? cw::shownText(object.scene()->engine(), label->phrase()) : label->text();
    // An object with several of these reports one colour: the image's first, then the text's, then
    // the mesh's.
    if (image)
        j["color"] = vectorJson(image->color());
    else if (label)
        j["color"] = vectorJson(label->color());
    else if (mesh)
        j["color"] = vectorJson(mesh->color);
    if (image) j["sprite"] = image->sprite();
    if (mesh) j["texture"] = mesh->texture;
    if (slider)
        j["slider"] = {{"value", roundedNumber(slider->value())},
                       {"min", roundedNumber(slider->minValue())},
                       {"max", roundedNumber(slider->maxValue())}};
    if (const auto* rect = object.get<cw::ScreenRect>()) {
        const cw::Vec2 lo = rect->bottomLeftAnchor(), hi = rect->topRightAnchor();
        j["anchors"] = ConsoleJson::array(
            {roundedNumber(lo.x), roundedNumber(lo.y), roundedNumber(hi.x), roundedNumber(hi.y)});
        // Where the last layout put it, in screen pixels from the bottom-left corner.
        const cw::Rect& on = rect->rect();
        j["rect"] = ConsoleJson::array(
            {roundedNumber(on.min.x), roundedNumber(on.min.y), roundedNumber(on.max.x), roundedNumber(on.max.y)});
    }
    // The order differs from the colour's: with both a text and an image, "enabled" is the text's
    // flag while "color" is the image's. The casts give the branches one common type, and the
    // result is null when the object has none of the five.
    const cw::Component* main = label    ? static_cast<const cw::Component*>(label)
                                : image  ? static_cast<const cw::Component*>(image)
                                : slider ? static_cast<const cw::Component*>(slider)
                                : button ? static_cast<const cw::Component*>(button)
                                         : static_cast<const cw::Component*>(mesh);
    if (main) j["enabled"] = main->enabled();
    ConsoleJson components = ConsoleJson::array();
    for (const auto& component : object.components())
        components.push_back(
            {{"kind", std::string(component->typeName())}, {"enabled", component->enabled()}});
    j["components"] = std::move(components);
    return j;
}
