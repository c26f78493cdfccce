#include "engine/widgets/layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/widgets/rect_transform.h"

namespace cw {

const FieldTable<LayoutElement>& LayoutElement::fields() {
    static const auto table = FieldTable<LayoutElement>{}
                                  .add("minHeight", &LayoutElement::minHeight_)
                                  .add("preferredHeight", &LayoutElement::preferredHeight_);
    return table;
}

const FieldTable<VerticalList>& VerticalList::fields() {
    static const auto table =
        FieldTable<VerticalList>{}.add("spacing", &VerticalList::spacing_).add("padding", &VerticalList::padding_);
    return table;
}

float VerticalList::contentHeight() const {
    float height = padding_.z + padding_.w;
    int placed = 0;
    if (hasOwner()) {
        for (const auto& child : object().children()) {
            if (!child->activeSelf() || child->destroyed() || !child->get<RectTransform>()) continue;
            const LayoutElement* element = child->get<LayoutElement>();
            height += element ? element->height() : 0.0f;
            ++placed;
        }
    }
    return height + spacing_ * float(std::max(placed - 1, 0));
}

const FieldTable<ScrollList>& ScrollList::fields() {
    static const FieldTable<ScrollList> table;
    return table;
}

void ScrollList::setOffset(float referencePixels) { offset_ = std::clamp(referencePixels, 0.0f, maxOffset_); }

void ScrollList::setRange(float maxOffset) {
    maxOffset_ = std::max(maxOffset, 0.0f);
    setOffset(offset_);
}

}  // namespace cw
