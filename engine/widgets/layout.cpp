/*
 * Adds up the height a list's children need and keeps a scroll offset within its range. The field
 * tables are built on first use and shared afterwards. contentHeight walks the children on each
 * call and stores nothing, while setRange and setOffset share the range kept in the component.
 */
#include "engine/widgets/layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/widgets/screen_rect.h"

namespace cw {

const FieldTable<EntryHeight>& EntryHeight::fields() {
    static const auto table = FieldTable<EntryHeight>{}
                                  .add("minimum", &EntryHeight::minimum_)
                                  .add("preferred", &EntryHeight::preferred_)
                                  .add("minimumDp", &EntryHeight::minimumDp_);
    return table;
}

const FieldTable<VerticalList>& VerticalList::fields() {
    static const auto table =
        FieldTable<VerticalList>{}.add("spacing", &VerticalList::spacing_).add("padding", &VerticalList::padding_);
    return table;
}

float VerticalList::contentHeight(float referencePerDp) const {
    float height = padding_.z + padding_.w;
    int placed = 0;
    if (hasOwner()) {
        for (const auto& child : object().children()) {
            if (!child->active() || child->destroyed() || !child->get<ScreenRect>()) continue;
            const EntryHeight* element = child->get<EntryHeight>();
            // A child without an EntryHeight adds no height but still counts for spacing.
            height += element ? element->height(referencePerDp) : 0.0f;
            ++placed;
        }
    }
    // Three entries of 40 with spacing 10 and padding 5 at top and bottom give 10 + 120 + 20 =
    // 150.
    return height + spacing_ * float(std::max(placed - 1, 0));
}

const FieldTable<ScrollList>& ScrollList::fields() {
    static const FieldTable<ScrollList> table;
    return table;
}

void ScrollList::setOffset(float referencePixels) { offset_ = std::clamp(referencePixels, 0.0f, maxOffset_); }

void ScrollList::setRange(float maxOffset) {
    // Floored first, because std::clamp needs its bounds in order.
    maxOffset_ = std::max(maxOffset, 0.0f);
    setOffset(offset_);
}

}  // namespace cw
