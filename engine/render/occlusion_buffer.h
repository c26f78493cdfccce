#pragma once
// A coarse depth buffer on the CPU, for leaving out what nearer solid meshes hide before it reaches the
// GPU: a software rasteriser shades every fragment it is handed, hidden or not.
//
// The view's screen is cut into cells of about cellPixels square. A solid convex shape (the shape
// inside a mesh's body, inner_hull.h, placed in the world) marks the cells that its outline on screen
// covers entirely with the shape's farthest depth, keeping the nearest mark of each cell. Something
// whose bounds on screen meet only cells marked nearer than its own nearest point (by a margin for the
// depth buffer's rounding) is hidden: every pixel it could draw already shows a surface in front of
// it. The mark that is nearest in a cell is never itself hidden, so leaving out everything hidden
// leaves the marks' meshes drawn.
//
// Depths are distances along the view (eye space looks along -z); the projection is a perspective one.
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace cw {

class OcclusionBuffer {
public:
    static constexpr int cellPixels = 4;
    // Hidden needs this much more depth than the cells' marks, as a share of the marks' depth.
    static constexpr float depthMargin = 0.01f;

    // Starts over for a view of `width` x `height` pixels drawn with `view` (world to eye space) and
    // `projection`; no cell is marked.
    void begin(const Mat4& view, const Mat4& projection, int width, int height);

    // Whether a mesh within the sphere (world) is drawn whole, clear of the near and far planes: only
    // such a mesh surely covers its inner hull.
    bool drawnWhole(Vec3 centre, float radius) const;
    // Marks what the convex hull of `corners` covers; `placement` takes their axes to the world. The
    // hull must lie inside a mesh drawn whole and unmirrored there, as its inner hull does.
    void addSolid(const Mat4& placement, std::span<const Vec3> corners);
    // Whether all that lies in the box `lo`-`hi` (its axes to the world by `placement`) is hidden.
    bool hidesBox(const Mat4& placement, Vec3 lo, Vec3 hi) const;

private:
    struct OnScreen {
        Vec2 pixel;   // from the view's bottom-left corner
        float depth;
    };
    struct Span {
        float lo, hi;  // pixels from the left
    };
    OnScreen onScreen(Vec4 clip) const;
    // Marks the cells inside the convex hull of outline_ (reordered) with `depth` where it is nearer.
    void markOutline(float depth);
    bool hidesCorners(const OnScreen (&corners)[8]) const;

    Mat4 view_{1.0f}, viewProjection_{1.0f};
    float near_ = 0.0f, far_ = 0.0f;
    Vec2 size_{0.0f};  // pixels
    Vec2 cell_{1.0f};  // pixels
    int columns_ = 0, rows_ = 0;
    std::vector<float> marks_;
    // Kept to reuse their memory.
    std::vector<Vec2> outline_, hull_;
    std::vector<Span> spans_;
};

}  // namespace cw
