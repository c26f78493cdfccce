/*
 * Works out which buttons the focus can reach on the laid-out widgets and which of them a key
 * leads to. focusCandidates tests each enabled button by asking which widget is topmost at the
 * centre of its visible part, with an exception for entries scrolled out of a list. candidateIndex
 * and focusStep then work on the vector it returns, so an index means something for that vector
 * only.
 */
#include "engine/widgets/focus_candidates.h"

#include <cmath>
#include <unordered_map>

#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"

namespace cw {
namespace {

bool isWithin(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

// Searches backwards because later widgets are drawn over earlier ones: the first that catches the
// point is on top. Null means that nothing catches it, which isWithin answers with false.
const GameObject* topmostAt(const std::vector<WidgetEntry>& widgets, Vec2 point) {
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if (catchesPointer(*it, point)) return it->object;
    return nullptr;
}

// For a widget wholly outside its clip, min ends up beyond max; the width or height is then not
// positive, which hasArea rejects.
Rect visiblePart(const WidgetEntry& widget) {
    const Rect& r = widget.placement.rect;
    const Rect& clip = widget.clip;
    return {glm::max(r.min, clip.min), glm::min(r.max, clip.max)};
}

bool hasArea(const Rect& r) { return r.width() > 0.0f && r.height() > 0.0f; }

// Whether the pointer at the centre of `widget`'s visible part lands on `owner` or inside it.
bool uncovered(const std::vector<WidgetEntry>& widgets, const WidgetEntry& widget, const GameObject* owner) {
    const Rect visible = visiblePart(widget);
    return hasArea(visible) && isWithin(topmostAt(widgets, visible.center()), owner);
}

Vec2 direction(NavigationKey key) {
    switch (key) {
    case NavigationKey::up: return {0.0f, 1.0f};
    case NavigationKey::down: return {0.0f, -1.0f};
    case NavigationKey::left: return {-1.0f, 0.0f};
    case NavigationKey::right: return {1.0f, 0.0f};
    default: return {0.0f, 0.0f};
    }
}

}  // namespace

std::vector<FocusCandidate> focusCandidates(const std::vector<WidgetEntry>& widgets) {
    std::unordered_map<const GameObject*, const WidgetEntry*> byObject;
    for (const WidgetEntry& widget : widgets) byObject[widget.object] = &widget;
    std::vector<FocusCandidate> candidates;
    for (const WidgetEntry& widget : widgets) {
        const auto* button = widget.object->get<Button>();
        if (!button || !button->enabled() || !hasArea(widget.placement.rect)) continue;
        GameObject* list = nearestWith<ScrollList>(widget.object->parent());
        bool reachable = uncovered(widgets, widget, widget.object);
        // Only a button with no visible part gets this second chance. One that is partly in view
        // but covered at its centre stays out, even if its list is reachable.
        if (!reachable && list && !hasArea(visiblePart(widget))) {
            const auto found = byObject.find(list);
            reachable = found != byObject.end() && uncovered(widgets, *found->second, list);
        }
        if (reachable) candidates.push_back({widget.object, widget.placement.rect, list});
    }
    return candidates;
}

int candidateIndex(const std::vector<FocusCandidate>& candidates, const GameObject* object) {
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].object == object) return int(i);
    return -1;
}

int focusStep(const std::vector<FocusCandidate>& candidates, int from, NavigationKey key) {
    const int count = int(candidates.size());
    if (from < 0 || from >= count) return -1;
    if (key == NavigationKey::next) return (from + 1) % count;
    // Adding count before subtracting keeps the remainder from going negative: from 0 of 4 gives
    // 3.
    if (key == NavigationKey::previous) return (from + count - 1) % count;
    const Vec2 way = direction(key);
    // Keys without a direction, such as press or the page keys, end here.
    if (way == Vec2(0.0f)) return -1;
    const Vec2 start = candidates[std::size_t(from)].rect.center();
    int best = -1;
    float bestScore = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vec2 offset = candidates[std::size_t(i)].rect.center() - start;
        const float along = glm::dot(offset, way);
        // Drops candidates behind the start and those less than a pixel ahead, which count as
        // level with it.
        if (i == from || along < 1.0f) continue;
        const float across = std::abs(glm::dot(offset, Vec2(way.y, -way.x)));
        // For the right key, an offset of (100, 0) scores 100 and one of (40, 40) scores 40 + 80 =
        // 120, so the farther but aligned button wins. On equal scores the earlier in draw order
        // stays.
        const float score = along + 2.0f * across;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace cw
