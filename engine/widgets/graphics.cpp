// Content fields and setters of the drawn widgets: TextLabel, Image and Slider.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace cw {
namespace {

Vec4 clampColor(Vec4 c) { return glm::clamp(c, Vec4(0.0f), Vec4(1.0f)); }

// The names as content spells them, compared exactly, including case. The array's size is fixed,
// so a new alignment must raise the count too.
constexpr std::array<std::pair<std::string_view, TextAlignment>, 9> alignmentNames{{
    {"topLeft", TextAlignment::topLeft},
    {"top", TextAlignment::top},
    {"topRight", TextAlignment::topRight},
    {"left", TextAlignment::left},
    {"center", TextAlignment::center},
    {"right", TextAlignment::right},
    {"bottomLeft", TextAlignment::bottomLeft},
    {"bottom", TextAlignment::bottom},
    {"bottomRight", TextAlignment::bottomRight},
}};

// A field read through the class's setter, so loaded values obey the same rules as code.
template <class T, class V>
auto viaSetter(void (T::*setter)(V)) {
    // The setter's parameter type decides what is read from the content. decay_t drops a reference
    // or const, so that the value can be a local variable to read into.
    return [setter](T& target, const Json& j) {
        std::decay_t<V> value{};
        readJson(j, value);
        (target.*setter)(value);
    };
}

}  // namespace

const FieldTable<TextLabel>& TextLabel::fields() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const auto table =
        FieldTable<TextLabel>{}
            .custom("text",
                    [](TextLabel& label, const Json& j) {
                        std::string text;
                        readJson(j, text);
                        label.setText(std::move(text));
                    })
            .custom("color", viaSetter(&TextLabel::setColor))
            .add("fontSize", &TextLabel::fontSize_)
            .add("catchesPointer", &TextLabel::catchesPointer_)
            .custom("alignment", [](TextLabel& label, const Json& j) {
                std::string name;
                readJson(j, name);
                // A match returns from the lambda at once, so the throw is reached only when no
                // name fits.
                for (const auto& [n, a] : alignmentNames)
                    if (n == name) return label.setAlignment(a);
                throw ContentError("'" + name + "' is not an alignment (topLeft, top, ..., bottomRight)");
            });
    return table;
}

void TextLabel::setColor(Vec4 color) { color_ = clampColor(color); }

const FieldTable<Image>& Image::fields() {
    static const auto table = FieldTable<Image>{}
                                  .add("sprite", &Image::sprite_)
                                  .custom("color", viaSetter(&Image::setColor))
                                  .add("preserveAspect", &Image::preserveAspect_)
                                  .add("catchesPointer", &Image::catchesPointer_)
                                  .add("size", &Image::size_);
    return table;
}

void Image::setColor(Vec4 color) { color_ = clampColor(color); }

// Content keys are read in name order ("maxValue", "minValue", "value"), so the value is clamped to
// the bounds given next to it.
const FieldTable<Slider>& Slider::fields() {
    static const auto table = FieldTable<Slider>{}
                                  .custom("minValue", viaSetter(&Slider::setMinValue))
                                  .custom("maxValue", viaSetter(&Slider::setMaxValue))
                                  .custom("value", viaSetter(&Slider::setValue))
                                  .add("fillColor", &Slider::fillColor_)
                                  .add("backgroundColor", &Slider::backgroundColor_);
    return table;
}

// Moving a bound can move the value for good: with a value of 2 in 0 to 10, a minimum of 5 makes
// it 5, and lowering the minimum again does not bring back 2.
void Slider::setMinValue(float v) {
    minValue_ = v;
    clampValue();
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    clampValue();
}

void Slider::setValue(float v) {
    value_ = v;
    clampValue();
}

// Bounds are set one at a time and can cross for a while, as when the maximum is loaded before the
// minimum. std::clamp is undefined when its upper bound is below its lower one, so the upper is
// raised to the minimum: bounds of 5 and 3 give a value of 5.
void Slider::clampValue() { value_ = std::clamp(value_, minValue_, std::max(minValue_, maxValue_)); }

// The value's place in its range: 3 between 2 and 6 gives 0.25. An empty or reversed range gives
// 0, which avoids dividing by zero and draws an empty slider.
float Slider::normalizedValue() const {
    const float range = maxValue_ - minValue_;
    return range > 0.0f ? (value_ - minValue_) / range : 0.0f;
}

}  // namespace cw
