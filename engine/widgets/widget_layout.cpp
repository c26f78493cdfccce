/*
 * Works out the rectangle, scale and clip of each object in the scene's canvas trees in one
 * depth-first walk, parents before children. The public functions differ in the visitor they hand
 * to that walk: one ignores what it gets, one collects entries, one remembers the last match. The
 * walk also writes its results back into Canvas, ScreenRect and ScrollList, so each call lays the
 * scene out afresh and nothing is cached here.
 */
#include "engine/widgets/widget_layout.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace cw {
namespace {

template <class T>
bool hasEnabled(const GameObject& o) {
    const T* c = o.get<T>();
    return c && c->enabled();
}

bool takesPart(const GameObject& o) { return o.active() && !o.destroyed(); }

// Rectangles that do not overlap would end up with max below min, so max is raised to min and the
// result has no size. Spans 0..10 and 20..30 give min 20 and max 10, which becomes 20..20.
Rect intersect(const Rect& a, const Rect& b) {
    Rect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    r.max = glm::max(r.max, r.min);
    return r;
}

// Walks the widget trees of the scene (the top-level canvases) depth first in draw order, laying each
// object out and handing it to `visit(object, placement, clip)`.
template <class Visit>
class LayoutWalk {
public:
    LayoutWalk(const Screen& screen, Visit& visit)
        : screen_(screen), visit_(visit), compact_(isCompactScreen(screen)) {}

    // Lays out the tree of a top-level canvas object, if it and its Canvas take part.
    void walkCanvas(GameObject& o) {
        Canvas* canvas = o.get<Canvas>();
        if (!takesPart(o) || !canvas || !canvas->enabled()) return;
        const float scale = canvas->scaleFor(screen_);
        canvas->setLaidOut(scale);
        // Reference units per density-independent pixel: 320 dpi at scale 2 gives 320 / 160 / 2 =
        // 1, and 0 stands for an unknown density. It must be set before the children are visited,
        // as the list and scroll placement below read it.
        referencePerDp_ = screen_.dpi > 0.0f ? screen_.dpi / 160.0f / scale : 0.0f;
        const Rect whole{{0.0f, 0.0f}, {float(screen_.width), float(screen_.height)}};
        if (auto* screenRect = o.get<ScreenRect>()) screenRect->setLaidOut(whole, scale);
        visit_(o, WidgetPlacement{whole, scale}, whole);
        visitChildren(o, whole, scale, whole);
    }

private:
    // `given` is the rectangle chosen by the parent's list or scroll, or null, and it wins over
    // the object's own ScreenRect. It points into the map of the calling visitChildren, which
    // outlives the walk of this subtree.
    void place(GameObject& o, const Rect& parentRect, float scale, const Rect& clip, const Rect* given) {
        Rect rect = parentRect;
        auto* screenRect = o.get<ScreenRect>();
        if (given) {
            rect = *given;
        } else if (screenRect) {
            rect = screenRect->place(parentRect, scale, compact_);
        } else if (o.get<Image>() || o.get<TextLabel>()) {
            const Image* image = o.get<Image>();
            const Vec2 size = image ? image->size() * scale : Vec2(0.0f);
            const Vec3 p = o.position();
            rect = Rect::centeredAt({p.x, p.y}, size);
        }
        if (screenRect) screenRect->setLaidOut(rect, scale);
        // Visiting before descending puts children after their parent in draw order, which hitTest
        // relies on to prefer them.
        visit_(o, WidgetPlacement{rect, scale}, clip);
        visitChildren(o, rect, scale, clip);
    }

    void visitChildren(GameObject& o, const Rect& rect, float scale, const Rect& clip) {
        std::map<const GameObject*, Rect> given;
        Rect childClip = clip;
        if (auto* scroll = o.get<ScrollList>()) {
            // Cutting with the inherited clip makes nested scroll lists narrow it step by step.
            // The scroll object itself was already visited with the outer clip.
            childClip = intersect(clip, rect);
            placeScrollContent(o, *scroll, rect, scale, given);
        } else if (auto* list = o.get<VerticalList>()) {
            placeListChildren(o, *list, rect, scale, given);
        }
        // By index: a child's layout never changes the list of children, but be safe against growth.
        for (std::size_t i = 0; i < o.children().size(); ++i) {
            GameObject& child = *o.children()[i];
            if (!takesPart(child)) continue;
            auto it = given.find(&child);
            place(child, rect, scale, childClip, it == given.end() ? nullptr : &it->second);
        }
    }

    // Stacks the children downwards from the top edge, y growing upwards. With the top at 100, top
    // padding 10, spacing 5, scale 1 and heights of 20, the first child spans 70..90 and the next
    // starts at 65. A child without EntryHeight gets height 0 but still uses up one spacing; one
    // without a ScreenRect takes no room.
    void placeListChildren(const GameObject& o, const VerticalList& list, const Rect& rect, float scale,
                           std::map<const GameObject*, Rect>& given) const {
        // Read below as x left, y right and z top.
        const Vec4 pad = list.padding() * scale;
        float top = rect.max.y - pad.z;
        for (const auto& child : o.children()) {
            if (!takesPart(*child) || !child->get<ScreenRect>()) continue;
            const EntryHeight* element = child->get<EntryHeight>();
            const float height = (element ? element->height(referencePerDp_) : 0.0f) * scale;
            given[child.get()] = Rect{{rect.min.x + pad.x, top - height}, {rect.max.x - pad.y, top}};
            top -= height + list.spacing() * scale;
        }
    }

    // Only the first child that takes part and has a ScreenRect becomes the scrolled content;
    // later ones get no entry in `given` and place themselves. Without such a child the range is
    // 0.
    void placeScrollContent(const GameObject& o, ScrollList& scroll, const Rect& viewport, float scale,
                            std::map<const GameObject*, Rect>& given) const {
        for (const auto& child : o.children()) {
            auto* screenRect = child->get<ScreenRect>();
            if (!takesPart(*child) || !screenRect) continue;
            Rect content = screenRect->place(viewport, scale, compact_);
            // A list keeps its top edge and grows downwards until its entries fit; it is never
            // made shorter than its own placement.
            if (const auto* list = child->get<VerticalList>())
                content.min.y = std::min(content.min.y, content.max.y - list->contentHeight(referencePerDp_) * scale);
            // The range is in reference units: content 900 pixels high in a viewport of 500 at
            // scale 2 gives 200. The offset is read afterwards, so a change setRange makes to it
            // counts in this pass.
            scroll.setRange((content.height() - viewport.height()) / scale);
            const float shift = scroll.offset() * scale;
            content.min.y += shift;
            content.max.y += shift;
            given[child.get()] = content;
            return;
        }
        scroll.setRange(0.0f);
    }

    const Screen& screen_;
    Visit& visit_;
    const bool compact_;
    float referencePerDp_ = 0.0f;  // of the canvas being laid out
};

template <class Visit>
void walkScene(Scene& scene, const Screen& screen, Visit visit) {
    LayoutWalk<Visit> walk(screen, visit);
    for (GameObject* canvas : scene.rootsWith<Canvas>()) walk.walkCanvas(*canvas);
}

bool isWidget(const GameObject& o) {
    return hasEnabled<Image>(o) || hasEnabled<TextLabel>(o) || hasEnabled<Slider>(o) || hasEnabled<Button>(o) ||
           hasEnabled<PointerHandlers>(o) || hasEnabled<ScrollList>(o);
}

}  // namespace

bool isCompactScreen(const Screen& screen) {
    // 1080 pixels at 420 dpi are about 411 units high and compact; at 320 dpi they are 540 and
    // not. Testing the density first avoids dividing by zero.
    return screen.dpi > 0.0f && float(screen.height) * 160.0f / screen.dpi < compactScreenHeightDp;
}

bool catchesPointer(const WidgetEntry& widget, Vec2 point) {
    const Image* image = widget.object->get<Image>();
    const TextLabel* label = widget.object->get<TextLabel>();
    const bool takesPointer = (image && image->enabled() && image->catchesPointer()) ||
                              (label && label->enabled() && label->catchesPointer());
    return takesPointer && widget.placement.rect.contains(point) && widget.clip.contains(point);
}

void layoutWidgets(Scene& scene, const Screen& screen) {
    walkScene(scene, screen, [](GameObject&, const WidgetPlacement&, const Rect&) {});
}

// The entries point at the scene's objects without owning them, so use them only while those
// objects live.
std::vector<WidgetEntry> widgetsInDrawOrder(Scene& scene, const Screen& screen) {
    std::vector<WidgetEntry> entries;
    walkScene(scene, screen, [&](GameObject& o, const WidgetPlacement& placement, const Rect& clip) {
        if (isWidget(o)) entries.push_back({&o, placement, clip});
    });
    return entries;
}

GameObject* hitTest(Scene& scene, const Screen& screen, Vec2 point) {
    GameObject* topmost = nullptr;
    walkScene(scene, screen, [&](GameObject& o, const WidgetPlacement& placement, const Rect& clip) {
        // Each later match overwrites the earlier one, so the object drawn last wins.
        if (catchesPointer({&o, placement, clip}, point)) topmost = &o;
    });
    return topmost;
}

}  // namespace cw
