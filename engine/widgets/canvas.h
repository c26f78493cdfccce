#pragma once
// The root of a tree of widgets. A Canvas on an object makes that object's rectangle the whole screen
// and scales its widgets from the reference resolution they were designed at:
//   scale = 2^lerp(log2(screen.w / reference.w), log2(screen.h / reference.h), match)
// so match 0 follows the screen's width, 1 its height, and values between blend the two.
//
// Draw order is scene order: a canvas's widgets are drawn depth first in child order, so a later sibling
// is drawn over an earlier one and over its earlier sibling's children; canvases themselves are drawn in
// scene order too. A Canvas below another canvas has no effect of its own: it is part of the outer one.
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace cw {

struct Screen;

class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr const char* kind = "Canvas";
    static const FieldTable<Canvas>& fields();

    Vec2 referenceResolution() const { return referenceResolution_; }
    float match() const { return match_; }
    void setReferenceResolution(Vec2 resolution) { referenceResolution_ = resolution; }
    void setMatch(float match);

    // Screen pixels per reference pixel on `screen`; 1 for a screen or reference of no size.
    float scaleFor(const Screen& screen) const;

    // Result of the last layout pass.
    float scaleFactor() const { return scaleFactor_; }
    void setLaidOut(float scaleFactor) { scaleFactor_ = scaleFactor; }

private:
    Vec2 referenceResolution_{800.0f, 600.0f};
    float match_ = 0.0f;
    float scaleFactor_ = 1.0f;
};

}  // namespace cw
