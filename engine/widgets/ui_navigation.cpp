// The UiSystem's keys and wheel: the focus of the keyboard and the gamepad, and lists moved without
// dragging (see ui_system.h).
#include <algorithm>

#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/ui_system.h"
#include "engine/widgets/widget_layout.h"

namespace cw {
namespace {

bool isPageKey(NavigationKey key) {
    return key == NavigationKey::pageUp || key == NavigationKey::pageDown || key == NavigationKey::first ||
           key == NavigationKey::last;
}

// The laid-out viewport of a list and its canvas scale.
WidgetPlacement viewportOf(GameObject& list) {
    const auto* screenRect = list.get<ScreenRect>();
    return screenRect ? WidgetPlacement{screenRect->rect(), screenRect->scale()} : WidgetPlacement{};
}

// Compares heights only, as lists scroll vertically; half a pixel of slack absorbs rounding at the
// edges.
bool inside(const Rect& r, const Rect& viewport) {
    return r.min.y >= viewport.min.y - 0.5f && r.max.y <= viewport.max.y + 0.5f;
}

}  // namespace

// The cw:: prefix is needed because the member's name hides the free function. The candidates are
// collected afresh on each call, so they follow changes in the scene.
std::vector<FocusCandidate> UiSystem::focusCandidates() {
    return cw::focusCandidates(widgetsInDrawOrder(engine_.scene(), engine_.screen()));
}

void UiSystem::wheel(const WheelEvent& event) {
    GameObject* list = nearestWith<ScrollList>(hitTest(event.position));
    if (!list) return;
    auto* scroll = list->get<ScrollList>();
    // Positive steps lower the offset, towards the top of the content; setOffset stops it at
    // either end.
    scroll->setOffset(scroll->offset() - event.steps * wheelStep);
}

void UiSystem::navigate(NavigationKey key) {
    const std::vector<FocusCandidate> candidates = focusCandidates();
    if (key == NavigationKey::cancel) {
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
            if (it->object->get<Button>()->cancel()) {
                // The back key that came with the cancel (Escape, a pad's B) has done its work here.
                engine_.input().takeBack();
                press(*it->object);
                return;
            }
        return;
    }
    if (isPageKey(key)) {
        moveList(key, candidates);
        return;
    }
    const int at = candidateIndex(candidates, selected_.get());
    const bool wasShown = focusShown_;
    focusShown_ = true;
    if (at < 0) {
        placeFocus(candidates, true);
    } else if (!wasShown) {
        // The first key after the pointer only shows where the focus is.
    } else if (key == NavigationKey::press) {
        press(*candidates[std::size_t(at)].object);
    } else if (const int to = focusStep(candidates, at, key); to >= 0) {
        focusOn(candidates[std::size_t(to)]);
    }
}

void UiSystem::keepFocusReachable() {
    // While the focus is hidden, the selection is left alone even if it has become unreachable.
    if (!focusShown_) return;
    const std::vector<FocusCandidate> candidates = focusCandidates();
    // Passing false limits the move to a remembered place or a firstFocus button; without either,
    // the selection stays as it is.
    if (candidateIndex(candidates, selected_.get()) < 0) placeFocus(candidates, false);
}

bool UiSystem::placeFocus(const std::vector<FocusCandidate>& candidates, bool anywhere) {
    // Back where the focus was before the panel it is lost to opened: the latest such place wins.
    for (std::size_t i = returnTo_.size(); i-- > 0;) {
        const int at = candidateIndex(candidates, returnTo_[i].get());
        if (at < 0) continue;
        // Drops the entry used and those after it, which could not be reached. With A, B and C
        // remembered and C gone, the focus returns to B and only A remains.
        returnTo_.resize(i);
        focusOn(candidates[std::size_t(at)]);
        return true;
    }
    auto chosen = std::find_if(candidates.begin(), candidates.end(),
                               [](const FocusCandidate& c) { return c.object->get<Button>()->firstFocus(); });
    if (chosen == candidates.end() && anywhere && !candidates.empty()) chosen = candidates.begin();
    if (chosen == candidates.end()) return false;
    // The focus goes forward into a panel: remember where it was, to come back when the panel closes.
    if (GameObject* lost = selected_.get()) {
        // Removing dead entries and an older mention of the same object keeps each place in the
        // list once, and frees room before the depth limit evicts the oldest.
        std::erase_if(returnTo_, [&](const ObjectRef& r) { return !r.get() || r.get() == lost; });
        if (returnTo_.size() >= returnDepth) returnTo_.erase(returnTo_.begin());
        returnTo_.push_back(lost);
    }
    // Must come after the push above, since focusOn overwrites the selection being remembered.
    focusOn(*chosen);
    return true;
}

void UiSystem::focusOn(const FocusCandidate& candidate) {
    selected_ = candidate.object;
    scrollIntoView(candidate);
}

void UiSystem::scrollIntoView(const FocusCandidate& candidate) {
    if (!candidate.list) return;
    const WidgetPlacement view = viewportOf(*candidate.list);
    auto* scroll = candidate.list->get<ScrollList>();
    // The margin is in reference pixels while the rectangles are in screen pixels.
    const float margin = revealMargin * view.scale;
    const Rect& r = candidate.rect;
    // y points up and a larger offset moves the content up, so an entry below the view raises the
    // offset. With the view's bottom at 100, the entry's at 60, a margin of 10 and scale 2, the
    // gap of 50 screen pixels adds 25.
    if (r.min.y - margin < view.rect.min.y)
        scroll->setOffset(scroll->offset() + (view.rect.min.y - (r.min.y - margin)) / view.scale);
    else if (r.max.y + margin > view.rect.max.y)
        scroll->setOffset(scroll->offset() - (r.max.y + margin - view.rect.max.y) / view.scale);
}

void UiSystem::moveList(NavigationKey key, const std::vector<FocusCandidate>& candidates) {
    const int at = candidateIndex(candidates, selected_.get());
    GameObject* list = at >= 0 ? candidates[std::size_t(at)].list : nullptr;
    if (!list) list = nearestWith<ScrollList>(hitTest(engine_.input().pointerPosition()));
    if (!list) {
        const auto any = std::find_if(candidates.begin(), candidates.end(), [](const auto& c) { return c.list; });
        if (any == candidates.end()) return;
        list = any->list;
    }
    auto* scroll = list->get<ScrollList>();
    const WidgetPlacement view = viewportOf(*list);
    const float page = view.rect.height() / view.scale;
    switch (key) {
    case NavigationKey::pageUp: scroll->setOffset(scroll->offset() - page); break;
    case NavigationKey::pageDown: scroll->setOffset(scroll->offset() + page); break;
    case NavigationKey::first: scroll->setOffset(0.0f); break;
    default: scroll->setOffset(scroll->maxOffset()); break;
    }
    if (!focusShown_ || at < 0 || candidates[std::size_t(at)].list != list) return;
    const std::vector<FocusCandidate> moved = focusCandidates();
    // Home and End take a shown focus in this list to its first and last entry (the top and the
    // bottom one: the screen's y grows upwards).
    if (key == NavigationKey::first || key == NavigationKey::last) {
        const FocusCandidate* end = nullptr;
        for (const FocusCandidate& c : moved)
            if (c.list == list && (!end || (key == NavigationKey::first ? c.rect.max.y > end->rect.max.y
                                                                         : c.rect.min.y < end->rect.min.y)))
                end = &c;
        if (end) selected_ = end->object;
        return;
    }
    // A shown focus in this list that the page left behind comes to the first entry in view.
    const int now = candidateIndex(moved, selected_.get());
    if (now >= 0 && inside(moved[std::size_t(now)].rect, view.rect)) return;
    for (const FocusCandidate& c : moved)
        if (c.list == list && inside(c.rect, view.rect)) {
            selected_ = c.object;
            return;
        }
}

}  // namespace cw
