#pragma once
// A value between a minimum and a maximum, drawn as a bar filled from the left by normalizedValue().
// The value is always kept within [minValue, maxValue] (at minValue while the maximum is below the
// minimum); changing a bound clamps it again.
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace cw {

class Slider : public ComponentOf<Slider> {
public:
    static constexpr const char* kind = "Slider";
    // Content fields: "minValue", "maxValue", "value", "fillColor", "backgroundColor".
    static const FieldTable<Slider>& fields();

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    void setValue(float v);
    // (value - min) / (max - min), 0 when the range is empty.
    float normalizedValue() const;

    Vec4 fillColor() const { return fillColor_; }
    Vec4 backgroundColor() const { return backgroundColor_; }
    void setFillColor(Vec4 c) { fillColor_ = c; }
    void setBackgroundColor(Vec4 c) { backgroundColor_ = c; }

private:
    void clampValue();
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    Vec4 fillColor_{1.0f};
    Vec4 backgroundColor_{0.2f, 0.2f, 0.2f, 0.6f};
};

}  // namespace cw
