#pragma once
// Placement of a widget inside its parent's rectangle, the way the scene files describe it.
//
// The widget's rectangle is
//   min = parent.min + bottomLeftAnchor * parent.size + bottomLeftOffset * scale
//   max = parent.min + topRightAnchor * parent.size + topRightOffset * scale
// where anchors are fractions of the parent rectangle (0..1, x right, y up), offsets are pixels at the
// canvas's reference resolution, and scale is the canvas's scale factor (screen pixels per reference
// pixel). The defaults stretch the widget over its whole parent. The object's own position is ignored
// for a widget with a ScreenRect; a VerticalList or ScrollList may place its children instead.
//
// rect() is the result of the last layout pass (UiSystem::layout): screen pixels, origin at the
// bottom-left corner, y up. It is empty until the widget has been laid out once.
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace cw {

// An axis-aligned rectangle in screen pixels.
struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside on the left and bottom, outside on the right and top, so two rectangles
    // that share an edge never both contain a point on it.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    static Rect centeredAt(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
};

class ScreenRect : public ComponentOf<ScreenRect> {
public:
    static constexpr const char* kind = "ScreenRect";
    static const FieldTable<ScreenRect>& fields();

    Vec2 bottomLeftAnchor() const { return bottomLeftAnchor_; }
    Vec2 topRightAnchor() const { return topRightAnchor_; }
    Vec2 bottomLeftOffset() const { return bottomLeftOffset_; }
    Vec2 topRightOffset() const { return topRightOffset_; }
    void setAnchors(Vec2 bottomLeftAnchor, Vec2 topRightAnchor);
    void setOffsets(Vec2 bottomLeftOffset, Vec2 topRightOffset);

    // The rectangle these anchors and offsets give inside `parent` at canvas scale `scale`.
    Rect place(const Rect& parent, float scale) const;

    // Result of the last layout pass: the rectangle in screen pixels and the canvas's scale factor.
    const Rect& rect() const { return rect_; }
    float scale() const { return scale_; }
    // Written by the layout pass only.
    void setLaidOut(const Rect& rect, float scale) {
        rect_ = rect;
        scale_ = scale;
    }

private:
    Vec2 bottomLeftAnchor_{0.0f};
    Vec2 topRightAnchor_{1.0f};
    Vec2 bottomLeftOffset_{0.0f};
    Vec2 topRightOffset_{0.0f};
    Rect rect_;
    float scale_ = 1.0f;
};

}  // namespace cw
