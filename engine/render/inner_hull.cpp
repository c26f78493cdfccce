#include "engine/render/inner_hull.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace cw {

namespace {

using Corners = std::array<std::uint32_t, 3>;

// The mesh's triangles by corner numbers, corners at equal positions being one. Triangles with two
// equal corners are left out: they have no area, and their edges pair with each other.
struct Joined {
    std::vector<Vec3> positions;
    std::vector<Corners> triangles;
};

Joined joinCorners(const MeshData& mesh) {
    struct Position {
        float x, y, z;
        bool operator==(const Position&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Position& p) const {
            std::uint32_t bits[3];
            std::memcpy(bits, &p, sizeof bits);
            return std::size_t(bits[0]) * 73856093u ^ std::size_t(bits[1]) * 19349663u ^ std::size_t(bits[2]) * 83492791u;
        }
    };
    Joined joined;
    std::unordered_map<Position, std::uint32_t, Hash> numbers;
    std::vector<std::uint32_t> numberOf(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 p = mesh.vertices[i].position + 0.0f;  // -0 and 0 are one position
        const auto [at, added] = numbers.emplace(Position{p.x, p.y, p.z}, std::uint32_t(joined.positions.size()));
        if (added) joined.positions.push_back(p);
        numberOf[i] = at->second;
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Corners c{numberOf[mesh.indices[t]], numberOf[mesh.indices[t + 1]], numberOf[mesh.indices[t + 2]]};
        if (c[0] != c[1] && c[1] != c[2] && c[2] != c[0]) joined.triangles.push_back(c);
    }
    return joined;
}

struct Groups {
    std::vector<std::uint32_t> parent;
    std::uint32_t root(std::uint32_t t) {
        while (parent[t] != t) t = parent[t] = parent[parent[t]];
        return t;
    }
};

// The triangles of the largest body (by volume), or none.
std::vector<Corners> largestBody(const Joined& joined) {
    const auto& triangles = joined.triangles;
    const auto edge = [](std::uint32_t from, std::uint32_t to) { return std::uint64_t(from) << 32 | to; };
    std::unordered_map<std::uint64_t, std::uint32_t> owner;  // a directed edge's triangle
    std::vector<bool> open(triangles.size(), false);        // meets an edge that does not pair up
    for (std::uint32_t t = 0; t < triangles.size(); ++t)
        for (int k = 0; k < 3; ++k) {
            const auto [at, added] = owner.emplace(edge(triangles[t][k], triangles[t][(k + 1) % 3]), t);
            if (!added) open[t] = open[at->second] = true;
        }
    Groups groups{std::vector<std::uint32_t>(triangles.size())};
    std::iota(groups.parent.begin(), groups.parent.end(), 0u);
    for (std::uint32_t t = 0; t < triangles.size(); ++t)
        for (int k = 0; k < 3; ++k) {
            const auto twin = owner.find(edge(triangles[t][(k + 1) % 3], triangles[t][k]));
            if (twin == owner.end())
                open[t] = true;
            else
                groups.parent[groups.root(t)] = groups.root(twin->second);
        }
    std::vector<bool> openGroup(triangles.size(), false);
    std::vector<double> volume(triangles.size(), 0.0);
    for (std::uint32_t t = 0; t < triangles.size(); ++t) {
        const std::uint32_t r = groups.root(t);
        if (open[t]) openGroup[r] = true;
        const Vec3 a = joined.positions[triangles[t][0]], b = joined.positions[triangles[t][1]],
                   c = joined.positions[triangles[t][2]];
        volume[r] += double(glm::dot(a, glm::cross(b, c))) / 6.0;
    }
    std::uint32_t best = 0;
    double bestVolume = 0.0;
    for (std::uint32_t r = 0; r < triangles.size(); ++r)
        if (groups.parent[r] == r && !openGroup[r] && volume[r] > bestVolume) {
            best = r;
            bestVolume = volume[r];
        }
    std::vector<Corners> body;
    if (bestVolume > 0.0)
        for (std::uint32_t t = 0; t < triangles.size(); ++t)
            if (groups.root(t) == best) body.push_back(triangles[t]);
    return body;
}

// How many times the closed surface winds round `p`: 1 inside a body wound clockwise seen from
// outside, 0 outside (the sum of the solid angles of its triangles seen from p, over 4 pi).
double windingNumber(const std::vector<Vec3>& positions, const std::vector<Corners>& body, Vec3 p) {
    double sum = 0.0;
    for (const Corners& t : body) {
        const glm::dvec3 a = glm::dvec3(positions[t[0]] - p), b = glm::dvec3(positions[t[1]] - p),
                         c = glm::dvec3(positions[t[2]] - p);
        const double la = glm::length(a), lb = glm::length(b), lc = glm::length(c);
        const double turn = glm::dot(a, glm::cross(b, c));
        const double along = la * lb * lc + glm::dot(a, b) * lc + glm::dot(a, c) * lb + glm::dot(b, c) * la;
        sum += 2.0 * std::atan2(turn, along);
    }
    return sum / (4.0 * 3.14159265358979323846);
}

struct Bounds {
    Vec3 lo{INFINITY}, hi{-INFINITY};
    void add(Vec3 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Vec3 size() const { return hi - lo; }
};

// At most maxInnerCorners of the points, spread over them: the one farthest from their middle, then
// each time the one farthest from those taken, so that the extremes that make the hull large stay.
std::vector<Vec3> spreadCorners(std::vector<Vec3> points) {
    if (points.size() <= maxInnerCorners) return points;
    Vec3 middle(0.0f);
    for (Vec3 p : points) middle += p;
    middle /= float(points.size());
    const auto farthest = [&](const auto& distance) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < points.size(); ++i)
            if (distance(i) > distance(best)) best = i;
        return best;
    };
    std::vector<float> gap(points.size(), INFINITY);  // to the nearest point taken
    std::vector<Vec3> taken;
    for (std::size_t next = farthest([&](std::size_t i) { return glm::distance(points[i], middle); });
         taken.size() < maxInnerCorners; next = farthest([&](std::size_t i) { return gap[i]; })) {
        taken.push_back(points[next]);
        for (std::size_t i = 0; i < points.size(); ++i) gap[i] = std::min(gap[i], glm::distance(points[i], points[next]));
    }
    return taken;
}

// The body shrunk toward the mean of its corners into the planes of all its faces, or none where it is
// not convex enough for that to keep most of it.
std::vector<Vec3> shrunkBody(const std::vector<Vec3>& positions, const std::vector<Corners>& body, const Bounds& all) {
    std::vector<std::uint32_t> corners;
    for (const Corners& t : body) corners.insert(corners.end(), t.begin(), t.end());
    std::sort(corners.begin(), corners.end());
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    Vec3 middle(0.0f);
    for (std::uint32_t c : corners) middle += positions[c];
    middle /= float(corners.size());
    // Over all faces: the least distance of the middle inside a face's plane, and the most that a
    // corner lies outside one.
    float inside = INFINITY, outside = 0.0f;
    for (const Corners& t : body) {
        const Vec3 a = positions[t[0]];
        const Vec3 n = glm::cross(positions[t[1]] - a, positions[t[2]] - a);
        const float length = glm::length(n);
        if (!(length > 0.0f)) continue;
        const Vec3 out = n / length;
        inside = std::min(inside, glm::dot(a - middle, out));
        for (std::uint32_t c : corners) outside = std::max(outside, glm::dot(positions[c] - a, out));
    }
    const float size = glm::length(all.size());
    if (!(inside > 0.0f) || outside > innerClearance * size) return {};
    // The planes pushed out by `outside` hold every corner, so the body's hull; scaled by this toward
    // the middle, they come within the planes themselves, and the clearance keeps the shape clear of them.
    const float scale = inside / (inside + outside + innerClearance * size);
    std::vector<Vec3> shape;
    for (std::uint32_t c : corners) shape.push_back(middle + (positions[c] - middle) * scale);
    return spreadCorners(std::move(shape));
}

// A box inside the body, grown from the middle of its bounds; none if that middle is not inside.
std::vector<Vec3> boxInside(const std::vector<Vec3>& positions, const std::vector<Corners>& body, const Bounds& all) {
    std::vector<Bounds> bounds;
    for (const Corners& t : body) {
        Bounds b;
        for (std::uint32_t corner : t) b.add(positions[corner]);
        bounds.push_back(b);
    }
    const Vec3 size = all.size();
    const Vec3 clearance = size * innerClearance;
    const auto clear = [&](const Bounds& box) {
        const Vec3 lo = box.lo - clearance, hi = box.hi + clearance;
        for (const Bounds& b : bounds)
            if (glm::all(glm::lessThanEqual(b.lo, hi)) && glm::all(glm::greaterThanEqual(b.hi, lo))) return false;
        return true;
    };
    const Vec3 middle = (all.lo + all.hi) * 0.5f;
    Bounds box{middle, middle};
    if (windingNumber(positions, body, middle) < 0.5 || !clear(box)) return {};
    // Coarse steps first, then finer ones: each face moves out by a step for as long as the box stays
    // clear. Being clear, connected and round the middle, the box stays inside the body.
    for (float step = 1.0f / 8.0f; step >= 1.0f / 128.0f; step *= 0.5f)
        for (bool grew = true; grew;) {
            grew = false;
            for (int face = 0; face < 6; ++face) {
                Bounds bigger = box;
                const int axis = face / 2;
                if (face % 2)
                    bigger.hi[axis] += step * size[axis];
                else
                    bigger.lo[axis] -= step * size[axis];
                if (clear(bigger)) {
                    box = bigger;
                    grew = true;
                }
            }
        }
    std::vector<Vec3> shape;
    for (int i = 0; i < 8; ++i) shape.emplace_back(i & 1 ? box.hi.x : box.lo.x, i & 2 ? box.hi.y : box.lo.y, i & 4 ? box.hi.z : box.lo.z);
    return shape;
}

}  // namespace

std::vector<Vec3> innerHull(const MeshData& mesh) {
    const Joined joined = joinCorners(mesh);
    const std::vector<Corners> body = largestBody(joined);
    Bounds all;
    for (const Corners& t : body)
        for (std::uint32_t corner : t) all.add(joined.positions[corner]);
    const Vec3 size = all.size();
    if (body.empty() || !(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) return {};
    std::vector<Vec3> shape = shrunkBody(joined.positions, body, all);
    return shape.empty() ? boxInside(joined.positions, body, all) : shape;
}

}  // namespace cw
