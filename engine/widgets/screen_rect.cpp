/*
 * Reads a widget's anchors and offsets from content and computes its rectangle within a parent's,
 * without storing the result.
 */
#include "engine/widgets/screen_rect.h"

namespace cw {

const FieldTable<ScreenRect>& ScreenRect::fields() {
    static const auto table = FieldTable<ScreenRect>{}
                                  .add("bottomLeftAnchor", &ScreenRect::bottomLeftAnchor_)
                                  .add("topRightAnchor", &ScreenRect::topRightAnchor_)
                                  .add("bottomLeftOffset", &ScreenRect::bottomLeftOffset_)
                                  .add("topRightOffset", &ScreenRect::topRightOffset_);
    return table;
}

void ScreenRect::setAnchors(Vec2 bottomLeftAnchor, Vec2 topRightAnchor) {
    bottomLeftAnchor_ = bottomLeftAnchor;
    topRightAnchor_ = topRightAnchor;
}

void ScreenRect::setOffsets(Vec2 bottomLeftOffset, Vec2 topRightOffset) {
    bottomLeftOffset_ = bottomLeftOffset;
    topRightOffset_ = topRightOffset;
}

Rect ScreenRect::place(const Rect& parent, float scale) const {
    const Vec2 size = parent.size();
    // Equal anchors give a fixed size. In a 1200x900 parent at the origin, anchors (1, 1) with
    // offsets (-110, -60) and (-10, -10) at scale 1.5 give (1035, 810) to (1185, 885).
    return {parent.min + bottomLeftAnchor_ * size + bottomLeftOffset_ * scale,
            parent.min + topRightAnchor_ * size + topRightOffset_ * scale};
}

}  // namespace cw
