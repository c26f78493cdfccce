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
// On a compact screen (a phone's, held turned: isCompactScreen in widget_layout.h) a widget may be
// placed by anchors and offsets of its own, the field "compact": {"bottomLeftAnchor", "topRightAnchor",
// "bottomLeftOffset", "topRightOffset"}, each of them the regular one where it is left out.
//
// rect() is the result of the last layout pass (UiSystem::layout): screen pixels, origin at the
// bottom-left corner, y up. It is empty until the widget has been laid out once.
#include <optional>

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

// Where a widget sits in its parent: the anchors (fractions of the parent) and the offsets (reference
// pixels) of its two corners.
struct Anchoring {
    Vec2 bottomLeftAnchor{0.0f};
    Vec2 topRightAnchor{1.0f};
    Vec2 bottomLeftOffset{0.0f};
    Vec2 topRightOffset{0.0f};
};

// A placement for compact screens: each of its values the regular one where it is not given.
struct CompactAnchoring {
    std::optional<Vec2> bottomLeftAnchor, topRightAnchor, bottomLeftOffset, topRightOffset;
};

class ScreenRect : public ComponentOf<ScreenRect> {
public:
    static constexpr const char* kind = "ScreenRect";
    static const FieldTable<ScreenRect>& fields();

    Vec2 bottomLeftAnchor() const { return regular_.bottomLeftAnchor; }
    Vec2 topRightAnchor() const { return regular_.topRightAnchor; }
    Vec2 bottomLeftOffset() const { return regular_.bottomLeftOffset; }
    Vec2 topRightOffset() const { return regular_.topRightOffset; }
    void setAnchors(Vec2 bottomLeftAnchor, Vec2 topRightAnchor);
    void setOffsets(Vec2 bottomLeftOffset, Vec2 topRightOffset);
    // The placement on a compact screen, if the widget has one of its own.
    const std::optional<CompactAnchoring>& compact() const { return compact_; }
    void setCompact(std::optional<CompactAnchoring> anchoring) { compact_ = anchoring; }

    // The rectangle the anchors and offsets give inside `parent` at canvas scale `scale`; on a compact
    // screen the compact ones where the widget has them.
    Rect place(const Rect& parent, float scale, bool compactScreen = false) const;

    // Result of the last layout pass: the rectangle in screen pixels and the canvas's scale factor.
    const Rect& rect() const { return rect_; }
    float scale() const { return scale_; }
    // Written by the layout pass only.
    void setLaidOut(const Rect& rect, float scale) {
        rect_ = rect;
        scale_ = scale;
    }

private:
    Anchoring regular_;
    std::optional<CompactAnchoring> compact_;
    Rect rect_;
    float scale_ = 1.0f;
};

}  // namespace cw
