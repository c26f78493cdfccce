/*
 * Keeps, for each screen cell, the nearest depth at which some solid is known to cover the whole
 * cell, and answers whether a box lies wholly behind such depths. begin sizes the grid and clears
 * the marks, so it must come before the rest; addSolid then projects a shape and markOutline
 * lowers marks, which hidesBox only reads. A box is tested against the solids added so far. Each
 * doubtful case falls toward marking less or reporting a box as not hidden.
 */
#include "engine/render/occlusion_buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cw {

namespace {

// As a mark, infinity is an uncovered cell: any depth replaces it through min, and it never passes
// the test in hidesCorners.
constexpr float none = std::numeric_limits<float>::infinity();

// Positive when the path o, a, b turns left: (0,0), (1,0), (1,1) gives 1. Zero means the three are
// in line.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Turns `points` into their convex hull, counter-clockwise (Andrew's monotone chain); `hull` is room to
// work in.
void makeConvexHull(std::vector<Vec2>& points, std::vector<Vec2>& hull) {
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const std::size_t n = points.size();
    if (n < 3) return;
    hull.resize(2 * n);
    std::size_t k = 0;
    // The lower chain, left to right; popping at zero as well drops repeated points and points
    // along an edge.
    for (std::size_t i = 0; i < n; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The upper chain runs back from the second last point; `lower` keeps it from popping the end
    // of the lower chain.
    for (std::size_t i = n - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the starting point again, so that copy is dropped. Points all in
    // line leave two, which markOutline turns away.
    hull.resize(k - 1);
    points.swap(hull);
}

}  // namespace

void OcclusionBuffer::begin(const Mat4& view, const Mat4& projection, int width, int height) {
    view_ = view;
    viewProjection_ = projection * view;
    // A perspective projection keeps the near and far planes in its third column.
    near_ = projection[3][2] / (projection[2][2] - 1.0f);
    // With planes at 1 and 3, [3][2] is -3 and [2][2] is -2: near is -3 / -3 = 1 and far is -3 /
    // -1 = 3. This holds for clip depths from -1 to 1.
    far_ = projection[3][2] / (projection[2][2] + 1.0f);
    size_ = Vec2(float(std::max(width, 1)), float(std::max(height, 1)));
    columns_ = std::max(1, int(std::lround(size_.x / float(cellPixels))));
    rows_ = std::max(1, int(std::lround(size_.y / float(cellPixels))));
    // Cells stretch to fill the view exactly: 10 pixels give 3 columns of 3.33 pixels, not 4.
    cell_ = size_ / Vec2(float(columns_), float(rows_));
    marks_.assign(std::size_t(columns_) * std::size_t(rows_), none);
}

bool OcclusionBuffer::drawnWhole(Vec3 centre, float radius) const {
    const float depth = -(view_ * Vec4(centre, 1.0f)).z;
    return depth - radius > near_ && depth + radius < far_;
}

OcclusionBuffer::OnScreen OcclusionBuffer::onScreen(Vec4 clip) const {
    // A perspective projection's w is the depth.
    return {(Vec2(clip) / clip.w * 0.5f + 0.5f) * size_, clip.w};
}

void OcclusionBuffer::addSolid(const Mat4& placement, std::span<const Vec3> corners) {
    const Mat4 toClip = viewProjection_ * placement;
    outline_.clear();
    float farthest = 0.0f;
    for (Vec3 corner : corners) {
        const Vec4 clip = toClip * Vec4(corner, 1.0f);
        // One corner at or before the near plane drops the whole solid, as dividing by its w would
        // not give a usable outline. The negated test also catches NaN.
        if (!(clip.w > near_)) return;
        const OnScreen p = onScreen(clip);
        outline_.push_back(p.pixel);
        // The farthest corner stands for the whole shape, so a mark never claims a surface nearer
        // than it is.
        farthest = std::max(farthest, p.depth);
    }
    markOutline(farthest);
}

void OcclusionBuffer::markOutline(float depth) {
    makeConvexHull(outline_, hull_);
    if (outline_.size() < 3) return;
    float bottom = none, top = -none;
    for (Vec2 p : outline_) {
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    // Where the outline spans each line between rows of cells (lines first to last, y = line x cell
    // height), from the outline's edges that cross it.
    const int first = std::max(0, int(std::ceil(bottom / cell_.y)));
    const int last = std::min(rows_, int(std::floor(top / cell_.y)));
    if (last <= first) return;
    spans_.assign(std::size_t(last - first + 1), Span{none, -none});
    for (std::size_t i = 0; i < outline_.size(); ++i) {
        const Vec2 p = outline_[i], q = outline_[(i + 1) % outline_.size()];
        const int from = std::max(first, int(std::ceil(std::min(p.y, q.y) / cell_.y)));
        const int to = std::min(last, int(std::floor(std::max(p.y, q.y) / cell_.y)));
        for (int line = from; line <= to; ++line) {
            const float y = float(line) * cell_.y;
            // A level edge gives both its ends, which also avoids dividing by zero; the clamp
            // keeps rounding from carrying x past the edge's ends.
            const float x0 = p.y == q.y ? p.x : p.x + std::clamp((y - p.y) / (q.y - p.y), 0.0f, 1.0f) * (q.x - p.x);
            const float x1 = p.y == q.y ? q.x : x0;
            Span& span = spans_[std::size_t(line - first)];
            span.lo = std::min({span.lo, x0, x1});
            span.hi = std::max({span.hi, x0, x1});
        }
    }
    // A cell is covered when its four corners are inside the outline: its lower and upper edges both
    // run inside it.
    for (int row = first; row < last; ++row) {
        const Span below = spans_[std::size_t(row - first)], above = spans_[std::size_t(row + 1 - first)];
        const float left = std::max(below.lo, above.lo), right = std::min(below.hi, above.hi);
        if (!(left < right)) continue;
        // Rounding inward leaves out partly covered cells: with cells 4 wide, 5 to 17 covers
        // columns 2 and 3, pixels 8 to 16.
        const int end = std::min(columns_, int(std::floor(right / cell_.x)));
        for (int column = std::max(0, int(std::ceil(left / cell_.x))); column < end; ++column) {
            float& mark = marks_[std::size_t(row * columns_ + column)];
            mark = std::min(mark, depth);
        }
    }
}

bool OcclusionBuffer::hidesCorners(const OnScreen (&corners)[8]) const {
    Vec2 lo(none), hi(-none);
    float nearest = none;
    for (const OnScreen& c : corners) {
        lo = glm::min(lo, c.pixel);
        hi = glm::max(hi, c.pixel);
        nearest = std::min(nearest, c.depth);
    }
    // A box wholly off screen is not called hidden; the clamps below would otherwise test it
    // against border cells it does not touch.
    if (hi.x < 0.0f || hi.y < 0.0f || lo.x > size_.x || lo.y > size_.y) return false;
    const int firstColumn = std::clamp(int(std::floor(lo.x / cell_.x)), 0, columns_ - 1);
    const int lastColumn = std::clamp(int(std::floor(hi.x / cell_.x)), 0, columns_ - 1);
    const int firstRow = std::clamp(int(std::floor(lo.y / cell_.y)), 0, rows_ - 1);
    const int lastRow = std::clamp(int(std::floor(hi.y / cell_.y)), 0, rows_ - 1);
    // With a margin of 0.01, a box whose nearest corner is at 10.1 needs every mark it meets to be
    // below 10.
    const float deepest = nearest / (1.0f + depthMargin);  // the farthest mark that still hides it
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            if (!(marks_[std::size_t(row * columns_ + column)] < deepest)) return false;
    return true;
}

bool OcclusionBuffer::hidesBox(const Mat4& placement, Vec3 lo, Vec3 hi) const {
    const Mat4 toClip = viewProjection_ * placement;
    const Vec4 base = toClip * Vec4(lo, 1.0f);
    const Vec3 size = hi - lo;
    OnScreen corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bits of i pick the far end on x, y and z, so i = 5 is far in x and z. Adding scaled
        // matrix columns to `base` saves a full transform per corner.
        const Vec4 clip = base + (i & 1 ? toClip[0] * size.x : Vec4(0.0f)) + (i & 2 ? toClip[1] * size.y : Vec4(0.0f)) +
                          (i & 4 ? toClip[2] * size.z : Vec4(0.0f));
        // A box reaching the near plane has no bounded outline on screen, so it counts as visible.
        if (!(clip.w > near_)) return false;
        corners[i] = onScreen(clip);
    }
    return hidesCorners(corners);
}

}  // namespace cw
