#pragma once
// A text on screen. Shown while the component is enabled (and its object active in the tree).
// "\n" in the text breaks the line. The renderer draws it inside the widget's rectangle with the given
// alignment, at fontSize reference pixels times the canvas's scale factor.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace cw {

enum class TextAlignment { topLeft, top, topRight, left, center, right, bottomLeft, bottom, bottomRight };

class TextLabel : public ComponentOf<TextLabel> {
public:
    static constexpr const char* kind = "TextLabel";
    // Content fields: "text", "color" [r, g, b, a], "fontSize", "alignment" (one of "topLeft", "top",
    // "topRight", "left", "center", "right", "bottomLeft", "bottom", "bottomRight"), "catchesPointer".
    static const FieldTable<TextLabel>& fields();

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // Colour components 0..1; values outside are clamped.
    Vec4 color() const { return color_; }
    void setColor(Vec4 color);
    float fontSize() const { return fontSize_; }
    void setFontSize(float referencePixels) { fontSize_ = referencePixels; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
    // Whether the label catches pointer events (off by default: labels usually sit on a button's image).
    bool catchesPointer() const { return catchesPointer_; }
    void setCatchesPointer(bool on) { catchesPointer_ = on; }

private:
    std::string text_;
    Vec4 color_{1.0f};
    float fontSize_ = 14.0f;
    TextAlignment alignment_ = TextAlignment::center;
    bool catchesPointer_ = false;
};

}  // namespace cw
