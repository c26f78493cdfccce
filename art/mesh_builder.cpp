/*
 * Builds triangle meshes from a few primitives and offers the operations to place, join and shade
 * them. A primitive fills vertex and index lists, and its triangles must already wind outwards,
 * because both shading functions derive normals from the winding. lathe finishes with smoothShade
 * and extrude with flatShade, while box, quad and torus set exact normals themselves. ellipsoid
 * and cylinder are profiles handed to lathe. Bigger shapes come from transformMesh on each part,
 * usually with a matrix from placement, followed by append.
 */
#include "art/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace cw::art {
namespace {
constexpr float twoPi = 6.28318530718f;

Vertex vertexAt(Vec3 p, Vec3 n = Vec3(0, 1, 0), Vec2 uv = Vec2(0)) {
    Vertex v;
    v.position = p;
    v.normal = n;
    v.uv = uv;
    return v;
}

// Adds a vertex with a placeholder normal pointing up and returns its index. The caller must shade
// the mesh afterwards to get real normals.
std::uint32_t push(MeshData& m, Vec3 p, Vec2 uv = Vec2(0)) {
    m.vertices.push_back(vertexAt(p, Vec3(0, 1, 0), uv));
    return std::uint32_t(m.vertices.size() - 1);
}

void tri(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Shoelace sum, positive for a counter-clockwise outline with y up. The unit square (0,0), (1,0),
// (1,1), (0,1) sums to 2 and gives 1; in reverse order it gives -1.
float signedArea(const std::vector<Vec2>& poly) {
    float area = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Twice the signed area of the triangle a, b, c: positive when c lies to the left of the line from
// a to b.
float cross2(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so an ear that merely
// touches another corner is blocked as well.
bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; returns index triples, each counter-clockwise.
std::vector<int> triangulate(const std::vector<Vec2>& poly) {
    std::vector<int> left(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) left[i] = int(i);
    std::vector<int> out;
    // A pass either clips one corner or leaves the loop, so n corners take at most n - 3 passes.
    // The guard is just an upper bound well above that.
    int guard = int(poly.size() * poly.size()) + 8;
    while (left.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const int ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                      ic = left[(i + 1) % left.size()];
            // A corner that bends inwards or is nearly straight is no ear: its triangle would lie
            // outside the polygon or have no area.
            if (cross2(poly[ia], poly[ib], poly[ic]) <= 1e-9f) continue;
            bool blocked = false;
            // Only corners still in the list can block an ear; clipped ones no longer belong to
            // the remaining outline.
            for (int k : left)
                if (k != ia && k != ib && k != ic && inside(poly[k], poly[ia], poly[ib], poly[ic])) blocked = true;
            if (blocked) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + long(i));
            clipped = true;
            // The erase has shifted the indices, so the search starts again from the first corner.
            break;
        }
        if (!clipped) break;  // degenerate rest: fan it
    }
    // Normally three corners remain and this adds the last triangle. A polygon of n corners thus
    // gives n - 2 triangles, for example 2 for a square.
    for (std::size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}
}  // namespace

MeshData box(Vec3 size) {
    MeshData m;
    const Vec3 h = size * 0.5f;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // u and v with cross(u, v) = n
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(0, 0, n.y) : Vec3(-n.z, 0, n.x);
        const Vec3 v = glm::cross(n, u);
        // c is the middle of the face, and uh and vh lead from there to its edges. For a size of
        // (2, 4, 6) the +x face has its corners at x = 1, y = ±2 and z = ±3.
        const Vec3 c = n * h, uh = u * h, vh = v * h;
        const auto base = std::uint32_t(m.vertices.size());
        m.vertices.push_back(vertexAt(c - uh - vh, n, {0, 0}));
        m.vertices.push_back(vertexAt(c + uh - vh, n, {1, 0}));
        m.vertices.push_back(vertexAt(c + uh + vh, n, {1, 1}));
        m.vertices.push_back(vertexAt(c - uh + vh, n, {0, 1}));
        tri(m, base, base + 1, base + 2);
        tri(m, base, base + 2, base + 3);
    }
    return m;
}

MeshData quad() {
    MeshData m;
    const Vec3 n(0, 0, 1);
    m.vertices = {vertexAt({-0.5f, -0.5f, 0}, n, {0, 0}), vertexAt({0.5f, -0.5f, 0}, n, {1, 0}),
                  vertexAt({0.5f, 0.5f, 0}, n, {1, 1}), vertexAt({-0.5f, 0.5f, 0}, n, {0, 1})};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

MeshData lathe(const std::vector<Vec2>& profile, int slices, bool capEnds) {
    MeshData m;
    slices = std::max(slices, 3);
    const float eps = 1e-6f;
    // Index of each ring's first vertex. Rings differ in length, as a profile point on the axis
    // gets one vertex instead of one per slice, so the start can't be computed from the ring
    // number.
    std::vector<std::uint32_t> ringStart;
    for (const Vec2& p : profile) {
        ringStart.push_back(std::uint32_t(m.vertices.size()));
        if (p.x <= eps) {
            push(m, {0, p.y, 0});
            continue;
        }
        for (int j = 0; j < slices; ++j) {
            const float a = twoPi * float(j) / float(slices);
            push(m, {p.x * std::cos(a), p.y, p.x * std::sin(a)}, {float(j) / slices, p.y});
        }
    }
    // The column wraps round, so the last slice joins the vertices of the first and shading shows
    // no seam. A ring on the axis returns its single vertex for every column.
    auto at = [&](std::size_t ring, int j) {
        return profile[ring].x <= eps ? ringStart[ring] : ringStart[ring] + std::uint32_t(j % slices);
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const bool lowPoint = profile[i].x <= eps, highPoint = profile[i + 1].x <= eps;
        for (int j = 0; j < slices; ++j) {
            const auto a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            // The four-sided piece a, b, c, d is split along b-d. At a point on the axis two of
            // its corners coincide, so the triangle that would collapse is left out. A cone with 8
            // slices has 8 side triangles and 8 in its base.
            if (!lowPoint) tri(m, a, d, b);
            if (!highPoint) tri(m, b, d, c);
        }
    }
    // Caps for ends that do not close in a point.
    if (capEnds && profile.front().x > eps) {
        // The cap reuses the rim's vertices, so smoothShade blends the cap's direction into the
        // normals along the rim. The two caps run round in opposite directions because they face
        // opposite ways.
        const auto centre = push(m, {0, profile.front().y, 0});
        for (int j = 0; j < slices; ++j) tri(m, centre, at(0, j), at(0, j + 1));
    }
    if (capEnds && profile.back().x > eps) {
        const auto centre = push(m, {0, profile.back().y, 0});
        const std::size_t last = profile.size() - 1;
        for (int j = 0; j < slices; ++j) tri(m, centre, at(last, j + 1), at(last, j));
    }
    // Has to come after the caps, since it replaces the placeholder normals using all the
    // triangles.
    smoothShade(m);
    return m;
}

MeshData ellipsoid(Vec3 size, int slices, int stacks) {
    std::vector<Vec2> profile;
    stacks = std::max(stacks, 2);
    for (int i = 0; i <= stacks; ++i) {
        const float t = 3.14159265f * float(i) / float(stacks);
        // The profile is a half circle of diameter 1 from bottom to top, so scaling by size gives
        // the full extent directly. The ends are set to exactly 0 so that lathe closes them in
        // points.
        profile.emplace_back(i == 0 || i == stacks ? 0.0f : 0.5f * std::sin(t), -0.5f * std::cos(t));
    }
    MeshData m = lathe(profile, slices);
    transformMesh(m, glm::scale(Mat4(1), size));
    return m;
}

MeshData cylinder(float bottomRadius, float topRadius, float height, int slices) {
    return lathe({{bottomRadius, -height * 0.5f}, {topRadius, height * 0.5f}}, slices);
}

MeshData torus(float radius, float tube, int majorSegments, int minorSegments) {
    MeshData m;
    const int nu = std::max(majorSegments, 3), nv = std::max(minorSegments, 3);
    for (int i = 0; i < nu; ++i) {
        const float u = twoPi * float(i) / float(nu);
        const Vec3 radial(std::cos(u), std::sin(u), 0);
        for (int j = 0; j < nv; ++j) {
            const float v = twoPi * float(j) / float(nv);
            // The direction from the tube's centre line to the surface is already the exact
            // normal. With a radius of 2 and a tube of 0.5, v = 0 lies 2.5 from the centre and
            // half a turn further 1.5.
            const Vec3 n = radial * std::cos(v) + Vec3(0, 0, std::sin(v));
            m.vertices.push_back(vertexAt(radial * radius + n * tube, n, {float(i) / nu, float(j) / nv}));
        }
    }
    auto at = [&](int i, int j) { return std::uint32_t((i % nu) * nv + (j % nv)); };
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            tri(m, at(i, j), at(i + 1, j), at(i + 1, j + 1));
            tri(m, at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    return m;
}

MeshData extrude(std::vector<Vec2> outline, float depth) {
    MeshData m;
    if (outline.size() < 3) return m;
    // Both the ear clipping and the outward winding of caps and walls depend on a
    // counter-clockwise outline. It is taken by value so that it can be reversed here.
    if (signedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    const float hz = depth * 0.5f;
    const auto n = std::uint32_t(outline.size());
    for (const Vec2& p : outline) push(m, {p.x, p.y, hz}, p);   // front ring 0..n-1
    for (const Vec2& p : outline) push(m, {p.x, p.y, -hz}, p);  // back ring n..2n-1
    const std::vector<int> caps = triangulate(outline);
    for (std::size_t i = 0; i < caps.size(); i += 3) {
        tri(m, caps[i], caps[i + 1], caps[i + 2]);
        // The back cap uses the same triangles with two corners swapped, so that it faces -z.
        tri(m, n + caps[i], n + caps[i + 2], n + caps[i + 1]);
    }
    // Each outline edge gets a wall of two triangles. Without depth the front and back rings
    // coincide and the walls would have no area.
    for (std::uint32_t i = 0; i < n && depth > 0; ++i) {
        const std::uint32_t k = (i + 1) % n;
        tri(m, n + i, n + k, k);
        tri(m, n + i, k, i);
    }
    // Splitting the shared vertices keeps the edges between caps and walls sharp. A square with
    // depth goes from 8 vertices to 36, three for each of its 12 triangles.
    flatShade(m);
    return m;
}

void transformMesh(MeshData& mesh, const Mat4& m) {
    // Under uneven scaling, normals moved like positions would no longer stand at right angles to
    // the surface; the inverse transpose corrects that. It needs an invertible matrix, so no axis
    // may be scaled by 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    for (Vertex& v : mesh.vertices) {
        v.position = Vec3(m * Vec4(v.position, 1.0f));
        const Vec3 n = normalMatrix * v.normal;
        const float len = glm::length(n);
        if (len > 1e-12f) v.normal = n / len;
    }
    if (glm::determinant(glm::mat3(m)) < 0)
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
}

void append(MeshData& into, const MeshData& part) {
    // Taken before the insert, because the part's indices count from its own first vertex. After a
    // box of 24 vertices, index 2 of the part becomes 26. The part must not be the same mesh as
    // the target.
    const auto base = std::uint32_t(into.vertices.size());
    into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
    into.indices.reserve(into.indices.size() + part.indices.size());
    for (std::uint32_t i : part.indices) into.indices.push_back(base + i);
}

void flatShade(MeshData& mesh) {
    MeshData flat;
    flat.vertices.reserve(mesh.indices.size());
    flat.indices.reserve(mesh.indices.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        // The vertices are copied whole, so uv and colour survive and only the normal changes.
        // Vertices that no triangle uses are dropped.
        Vertex a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
               c = mesh.vertices[mesh.indices[i + 2]];
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        const float len = glm::length(n);
        if (len < 1e-12f) continue;  // a degenerate sliver shows nothing
        a.normal = b.normal = c.normal = n / len;
        for (const Vertex& v : {a, b, c}) {
            flat.indices.push_back(std::uint32_t(flat.vertices.size()));
            flat.vertices.push_back(v);
        }
    }
    mesh = std::move(flat);
}

void smoothShade(MeshData& mesh) {
    std::vector<Vec3> sum(mesh.vertices.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        // The cross product is left unnormalised on purpose: its length is twice the triangle's
        // area, which gives the weighting. Areas of 1 and 3 add vectors of length 2 and 6.
        const Vec3 n = glm::cross(mesh.vertices[ib].position - mesh.vertices[ia].position,
                                  mesh.vertices[ic].position - mesh.vertices[ia].position);
        sum[ia] += n;
        sum[ib] += n;
        sum[ic] += n;
    }
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const float len = glm::length(sum[i]);
        // A vertex without faces, or whose faces cancel out, keeps the normal it had.
        if (len > 1e-12f) mesh.vertices[i].normal = sum[i] / len;
    }
}

Mat4 placement(Vec3 at, Vec3 eulerDegrees, Vec3 scale) {
    // Applied from right to left: scale, then rotation, then the move, so the offset is neither
    // scaled nor turned. Without rotation, a scale of 2 and an offset of 5 along x take x = 1 to
    // 7. A negative scale on one axis mirrors, which transformMesh handles.
    return glm::translate(Mat4(1), at) * glm::mat4_cast(eulerToQuat(eulerDegrees)) * glm::scale(Mat4(1), scale);
}

}  // namespace cw::art
