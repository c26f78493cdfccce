#pragma once
// A text on screen. Shown while the component is enabled (and its object active in the tree).
// "\n" in the text breaks the line. The renderer draws it inside the widget's rectangle with the given
// alignment, at fontSize reference pixels times the canvas's scale factor, smaller where the text would
// not fit the rectangle otherwise.
// The label holds its text in English (text()); what is drawn is that text in the language the game
// speaks, looked up in the engine's catalogue when drawn (engine/core/text_catalogue.h).
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/phrase.h"

namespace cw {

enum class TextAlignment { topLeft, top, topRight, left, center, right, bottomLeft, bottom, bottomRight };

class TextLabel : public ComponentOf<TextLabel> {
public:
    static constexpr const char* kind = "TextLabel";
    // Content fields: "text", "color" [r, g, b, a], "fontSize", "alignment" (one of "topLeft", "top",
    // "topRight", "left", "center", "right", "bottomLeft", "bottom", "bottomRight"), "catchesPointer".
    static const FieldTable<TextLabel>& fields();

    // The English text, its slots filled.
    const std::string& text() const { return text_; }
    const Phrase& phrase() const { return phrase_; }
    void setText(Phrase phrase) {
        text_ = phrase.english();
        phrase_ = std::move(phrase);
    }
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
    Phrase phrase_;
    Vec4 color_{1.0f};
    float fontSize_ = 14.0f;
    TextAlignment alignment_ = TextAlignment::center;
    bool catchesPointer_ = false;
};

}  // namespace cw
