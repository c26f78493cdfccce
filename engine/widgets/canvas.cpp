/*
 * Reads a canvas's reference resolution and match from content and turns a screen size into a
 * scale factor; content and code both set match through setMatch, so scaleFor blends with a weight
 * between 0 and 1.
 */
#include "engine/widgets/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace cw {

const FieldTable<Canvas>& Canvas::fields() {
    static const auto table = FieldTable<Canvas>{}
                                  .add("referenceResolution", &Canvas::referenceResolution_)
                                  .custom("match", [](Canvas& c, const Json& j) {
                                      float m = 0.0f;
                                      readJson(j, m);
                                      c.setMatch(m);
                                  });
    return table;
}

void Canvas::setMatch(float match) { match_ = std::clamp(match, 0.0f, 1.0f); }

float Canvas::scaleFor(const Screen& screen) const {
    // A zero or negative size has no usable logarithm or ratio, so it gives a neutral scale
    // instead.
    if (screen.width <= 0 || screen.height <= 0 || referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f)
        return 1.0f;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for match 0.5.
    const float byWidth = std::log2(float(screen.width) / referenceResolution_.x);
    const float byHeight = std::log2(float(screen.height) / referenceResolution_.y);
    // With a reference of 800x600, a 1600x600 screen gives byWidth 1 and byHeight 0; match 0.5
    // then yields 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

}  // namespace cw
