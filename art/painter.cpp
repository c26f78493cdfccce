/*
 * Draws soft-edged shapes and gradients into an RGBA byte image. A shape is given as a signed
 * distance in units, negative inside, plus a box that bounds it; shape() walks the pixels of that
 * box, turns distance into coverage and hands it to blend(), through which the pixel writes of
 * fills and gradients pass too. Callers therefore give units, except to blend(), which takes whole
 * pixels.
 */
#include "art/painter.h"

#include <algorithm>
#include <cmath>

namespace cw::art {
namespace {
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t makes points beyond an end measure to that end, which gives lines their round
    // caps. A segment of no length counts as the point a.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float roundRectDistance(Vec2 p, Vec2 low, Vec2 high, float radius) {
    const Vec2 centre = (low + high) * 0.5f, half = (high - low) * 0.5f;
    // A radius above half the shorter side would turn the corners inside out, so it is capped: a
    // height of 40 with radius 30 uses 20, a pill.
    radius = std::min(radius, std::min(half.x, half.y));
    // q is the offset from the centre of the nearest corner's arc. For a 100 x 40 rectangle with
    // radius 10, a point 3 units right of the right edge's middle has q = (13, -10), giving 13 + 0
    // - 10 = 3.
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
}  // namespace

ImageData blankImage(int width, int height) {
    ImageData image;
    image.width = width;
    image.height = height;
    image.rgba.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    return image;
}

Painter::Painter(ImageData& image, Vec2 scale) : image_(image), scale_(scale) {}

void Painter::blend(int x, int y, Vec4 color, float coverage) {
    // Pixels outside the image are dropped here, so callers need not clip.
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    std::uint8_t* px = &image_.rgba[(std::size_t(y) * std::size_t(image_.width) + std::size_t(x)) * 4];
    auto byte = [](float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    if (a >= 1.0f) {
        for (int i = 0; i < 3; ++i) px[i] = byte(color[i]);
        px[3] = 255;
        return;
    }
    const float da = float(px[3]) * (1.0f / 255.0f);
    const float outA = a + da * (1.0f - a);
    // Colours are stored unmultiplied by alpha, so the weighted sum is divided by the new alpha.
    // Half-opaque white over opaque black gives byte 128; over an empty pixel it stays 255 with
    // alpha 128. The early return above keeps outA from being 0.
    const float keep = da * (1.0f - a) * (1.0f / 255.0f);
    for (int i = 0; i < 3; ++i) px[i] = byte((std::clamp(color[i], 0.0f, 1.0f) * a + float(px[i]) * keep) / outA);
    px[3] = byte(outA);
}

void Painter::shape(Vec2 low, Vec2 high, const std::function<float(Vec2)>& distance, Vec4 color) {
    low *= scale_;
    high *= scale_;
    // Distances in units become pixels along the finer axis, which keeps the edges a pixel soft.
    const float pixelsPerUnit = std::min(scale_.x, scale_.y);
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel past
    // the outline.
    const int x0 = std::max(0, int(std::floor(low.x)) - 1), y0 = std::max(0, int(std::floor(low.y)) - 1);
    const int x1 = std::min(image_.width - 1, int(std::ceil(high.x)) + 1);
    const int y1 = std::min(image_.height - 1, int(std::ceil(high.y)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = distance(unitsAt(x, y)) * pixelsPerUnit;
            // A pixel on the outline gets coverage 0.5, one half a pixel inside gets 1 and one
            // half a pixel outside gets 0.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) blend(x, y, color, coverage);
        }
}

void Painter::fill(Vec4 color) {
    for (int y = 0; y < image_.height; ++y)
        for (int x = 0; x < image_.width; ++x) blend(x, y, color, 1.0f);
}

void Painter::linearGradient(Vec2 from, Vec2 to, Vec4 fromColor, Vec4 toColor) {
    const Vec2 d = to - from;
    // The floor avoids dividing by zero when both ends coincide; t is then 0 and the image gets
    // the first colour.
    const float len2 = std::max(1e-6f, glm::dot(d, d));
    for (int y = 0; y < image_.height; ++y)
        for (int x = 0; x < image_.width; ++x) {
            const float t = std::clamp(glm::dot(unitsAt(x, y) - from, d) / len2, 0.0f, 1.0f);
            blend(x, y, glm::mix(fromColor, toColor, t), 1.0f);
        }
}

void Painter::radialGradient(Vec2 centre, float radius, Vec4 inner, Vec4 outer) {
    const Vec2 low = (centre - Vec2(radius)) * scale_, high = (centre + Vec2(radius)) * scale_;
    const int x0 = std::max(0, int(low.x)), x1 = std::min(image_.width - 1, int(high.x) + 1);
    const int y0 = std::max(0, int(low.y)), y1 = std::min(image_.height - 1, int(high.y) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float t = glm::length(unitsAt(x, y) - centre) / std::max(radius, 1e-6f);
            // Nothing is drawn from the radius outward, so the disc ends without a soft edge
            // unless the outer colour is transparent.
            if (t < 1.0f) blend(x, y, glm::mix(inner, outer, t), 1.0f);
        }
}

void Painter::circle(Vec2 centre, float radius, Vec4 color) {
    shape(centre - Vec2(radius), centre + Vec2(radius),
          [&](Vec2 p) { return glm::length(p - centre) - radius; }, color);
}

void Painter::ring(Vec2 centre, float radius, float width, Vec4 color) {
    // The band straddles the radius: radius 20 with width 4 covers 18 to 22.
    const float r = radius + width * 0.5f;
    shape(centre - Vec2(r), centre + Vec2(r),
          [&](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - width * 0.5f; }, color);
}

void Painter::ellipse(Vec2 centre, Vec2 radii, float rotationDegrees, Vec4 color) {
    const float a = glm::radians(rotationDegrees), c = std::cos(a), s = std::sin(a);
    const float r = std::max(radii.x, radii.y);
    shape(centre - Vec2(r), centre + Vec2(r),
          [&](Vec2 p) {
              const Vec2 d = p - centre;
              const Vec2 q(c * d.x + s * d.y, -s * d.x + c * d.y);
              const Vec2 u = q / radii;
              const float k = glm::length(u);
              // Dividing k - 1 by its slope approximates the distance to the rim in units. With
              // radii (10, 5), a point 12 along the long axis has k = 1.2 and slope 0.1, giving 2.
              // The floors keep the centre finite and well inside.
              const float grad = glm::length(q / (radii * radii)) / std::max(k, 1e-6f);
              return (k - 1.0f) / std::max(grad, 1e-6f);
          },
          color);
}

void Painter::roundRect(Vec2 low, Vec2 high, float radius, Vec4 color) {
    shape(low, high, [&](Vec2 p) { return roundRectDistance(p, low, high, radius); }, color);
}

void Painter::roundRectOutline(Vec2 low, Vec2 high, float radius, float width, Vec4 color) {
    // The outline lies wholly within the rectangle: the distance below is negative from the edge
    // to `width` units inward.
    shape(low - Vec2(width), high + Vec2(width),
          [&](Vec2 p) { return std::abs(roundRectDistance(p, low, high, radius) + width * 0.5f) - width * 0.5f; },
          color);
}

void Painter::line(Vec2 a, Vec2 b, float width, Vec4 color) { polyline({a, b}, width, color); }

void Painter::polyline(const std::vector<Vec2>& points, float width, Vec4 color) {
    if (points.empty()) return;
    Vec2 low = points[0], high = points[0];
    for (Vec2 p : points) low = glm::min(low, p), high = glm::max(high, p);
    const float h = width * 0.5f;
    shape(low - Vec2(h), high + Vec2(h),
          [&](Vec2 p) {
              float d = 1e30f;
              // Taking the nearest segment before blending paints a pixel once, so a translucent
              // line does not darken at joints or crossings.
              for (std::size_t i = 0; i + 1 < points.size(); ++i) d = std::min(d, segmentDistance(p, points[i], points[i + 1]));
              if (points.size() == 1) d = glm::length(p - points[0]);
              return d - h;
          },
          color);
}

void Painter::polygon(const std::vector<Vec2>& points, Vec4 color) {
    if (points.size() < 3) return;
    Vec2 low = points[0], high = points[0];
    for (Vec2 p : points) low = glm::min(low, p), high = glm::max(high, p);
    shape(low, high,
          [&](Vec2 p) {
              float d = 1e30f;
              bool in = false;
              // Starting j at the last point closes the outline without repeating the first one.
              for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                  const Vec2 a = points[i], b = points[j];
                  d = std::min(d, segmentDistance(p, a, b));
                  // Even-odd test: each edge crossed to the right of p flips `in`, so a
                  // self-crossing outline can leave holes. Comparing with > on both ends skips
                  // level edges, which would divide by zero, and counts a shared corner
                  // consistently.
                  if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
              }
              return in ? -d : d;
          },
          color);
}

}  // namespace cw::art
