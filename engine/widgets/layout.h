#pragma once
// Layout containers. Lengths are reference pixels (scaled by the canvas like offsets).
//
// VerticalList lays its children that are active and carry a ScreenRect one below the other, in
// child order, from the top of its own rectangle: each spans the list's width less the left and right
// padding and is as tall as its EntryHeight says (0 without one), with `spacing` between
// neighbours. An EntryHeight's minimumDp is a physical height, in density-independent pixels (1/160
// inch), kept on a screen that tells its density however small the canvas scales its widgets. The children's own anchors and offsets are ignored while they are in the list.
//
// ScrollList is a viewport: its first child with a ScreenRect (the content) is placed by the
// content's own anchors, made at least as tall as the content's list needs (VerticalList::contentHeight),
// kept with its top edge fixed and then moved up by `offset`. Dragging on the viewport or on anything
// inside it scrolls it; the offset stays within 0 (top of the content at the top of the viewport) and
// the content's height less the viewport's. Content outside the viewport is clipped: it is not hit,
// and the renderer is expected not to draw it.
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace cw {

class EntryHeight : public ComponentOf<EntryHeight> {
public:
    static constexpr const char* kind = "EntryHeight";
    static const FieldTable<EntryHeight>& fields();

    float minimum() const { return minimum_; }
    void setMinimum(float referencePixels) { minimum_ = referencePixels; }
    // The height the element asks for when there is room; it is never laid out below its minimum.
    float preferred() const { return preferred_; }
    void setPreferred(float referencePixels) { preferred_ = referencePixels; }
    // The least height in density-independent pixels (a finger's, say); 0: none.
    float minimumDp() const { return minimumDp_; }
    void setMinimumDp(float dp) { minimumDp_ = dp; }
    // What a list gives the element, in reference pixels, with `referencePerDp` reference pixels to a
    // density-independent pixel (0: the screen tells no density): the largest of the three.
    float height(float referencePerDp = 0.0f) const {
        return std::max({minimum_, preferred_, minimumDp_ * referencePerDp});
    }

private:
    float minimum_ = 0.0f;
    float preferred_ = 0.0f;
    float minimumDp_ = 0.0f;
};

class VerticalList : public ComponentOf<VerticalList> {
public:
    static constexpr const char* kind = "VerticalList";
    // Content fields: "spacing", "padding" [left, right, top, bottom].
    static const FieldTable<VerticalList>& fields();

    float spacing() const { return spacing_; }
    void setSpacing(float referencePixels) { spacing_ = referencePixels; }
    // (left, right, top, bottom)
    Vec4 padding() const { return padding_; }
    void setPadding(Vec4 leftRightTopBottom) { padding_ = leftRightTopBottom; }

    // Height the children need in reference pixels: padding, their heights (EntryHeight::height with
    // `referencePerDp`) and the spacing.
    float contentHeight(float referencePerDp = 0.0f) const;

private:
    float spacing_ = 0.0f;
    Vec4 padding_{0.0f};
};

class ScrollList : public ComponentOf<ScrollList> {
public:
    static constexpr const char* kind = "ScrollList";
    static const FieldTable<ScrollList>& fields();

    // Reference pixels the content is moved up by.
    float offset() const { return offset_; }
    // Sets the offset, clamped to the range of the last layout pass.
    void setOffset(float referencePixels);
    // The greatest offset, from the last layout pass.
    float maxOffset() const { return maxOffset_; }
    // Written by the layout pass: sets the range and clamps the offset into it.
    void setRange(float maxOffset);

private:
    float offset_ = 0.0f;
    float maxOffset_ = 0.0f;
};

}  // namespace cw
