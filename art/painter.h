#pragma once
// Anti-aliased 2D drawing into an RGBA image: every shape is drawn from its signed distance, so edges
// get fractional coverage. Colours are straight (not premultiplied) RGBA 0..1 and are laid over what is
// there ("over" blending). Coordinates are the picture's own units, x right, y down, (0, 0) the top-left
// corner of the top-left pixel; a painter with a scale makes `scale` pixels of every unit along each
// axis (a picture drawn again larger), otherwise a unit is a pixel. The painter refers to the image it
// was made with; the image must outlive it.
#include <functional>
#include <vector>

#include "engine/core/assets.h"

namespace cw::art {

ImageData blankImage(int width, int height);

class Painter {
public:
    explicit Painter(ImageData& image, Vec2 scale = Vec2(1.0f));

    // The picture's size in units.
    float width() const { return float(image_.width) / scale_.x; }
    float height() const { return float(image_.height) / scale_.y; }

    void fill(Vec4 color);
    // Linear gradient between two points over the whole image, clamped beyond them.
    void linearGradient(Vec2 from, Vec2 to, Vec4 fromColor, Vec4 toColor);
    // Disc whose colour runs from `inner` at the centre to `outer` at radius r.
    void radialGradient(Vec2 centre, float radius, Vec4 inner, Vec4 outer);
    void circle(Vec2 centre, float radius, Vec4 color);
    void ring(Vec2 centre, float radius, float width, Vec4 color);
    void ellipse(Vec2 centre, Vec2 radii, float rotationDegrees, Vec4 color);
    void roundRect(Vec2 low, Vec2 high, float radius, Vec4 color);
    void roundRectOutline(Vec2 low, Vec2 high, float radius, float width, Vec4 color);
    void line(Vec2 a, Vec2 b, float width, Vec4 color);
    void polyline(const std::vector<Vec2>& points, float width, Vec4 color);
    void polygon(const std::vector<Vec2>& points, Vec4 color);

    // Lays `color` with the given coverage (0..1) over pixel (x, y), in pixels; outside pixels are ignored.
    void blend(int x, int y, Vec4 color, float coverage);
    // Covers the pixels of the box [low, high] whose signed distance (negative inside, in units) the
    // function gives for a point; the general form of every shape above.
    void shape(Vec2 low, Vec2 high, const std::function<float(Vec2)>& distance, Vec4 color);

private:
    // The point in units at the centre of pixel (x, y).
    Vec2 unitsAt(int x, int y) const { return Vec2(float(x) + 0.5f, float(y) + 0.5f) / scale_; }

    ImageData& image_;
    Vec2 scale_;
};

}  // namespace cw::art
