/*
 * Reads anchors and offsets from content and computes from them a rectangle inside a parent's,
 * with anchors taken as fractions of the parent's size and offsets multiplied by the scale.
 */
#include "engine/widgets/rect_transform.h"

namespace cw {

const FieldTable<RectTransform>& RectTransform::fields() {
    static const auto table = FieldTable<RectTransform>{}
                                  .add("anchorMin", &RectTransform::anchorMin_)
                                  .add("anchorMax", &RectTransform::anchorMax_)
                                  .add("offsetMin", &RectTransform::offsetMin_)
                                  .add("offsetMax", &RectTransform::offsetMax_);
    return table;
}

void RectTransform::setAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
}

void RectTransform::setOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    offsetMin_ = offsetMin;
    offsetMax_ = offsetMax;
}

Rect RectTransform::place(const Rect& parent, float scale) const {
    const Vec2 size = parent.size();
    // In an 800x600 parent at the origin, anchorMin (0.5, 0) with offsetMin (10, 20) at scale 2
    // puts min at (420, 40).
    return {parent.min + anchorMin_ * size + offsetMin_ * scale, parent.min + anchorMax_ * size + offsetMax_ * scale};
}

}  // namespace cw
