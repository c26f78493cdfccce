/*
 * Turns collider settings and a world scale into Bullet shapes, and flags the owning actor when a
 * setter changes them. Setters store the value as given; makeShape later takes absolute values and
 * applies lower limits, so a negative or zero setting stays readable in its field yet still gives
 * a usable shape. Each field table is built once, on the first call to fields().
 */
#include "engine/physics/colliders.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace cw {
namespace {

constexpr float smallestExtent = 1e-4f;  // a zero scale still leaves a valid shape

float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

Collider::~Collider() {
    if (link_.world) link_.world->colliderGone(*this);
}

// Without both a world and an actor there is nothing to mark; the new setting just waits in its
// field for the next makeShape.
void Collider::shapeChanged() {
    if (link_.world && link_.actor) link_.world->markDirty(*link_.actor);
}

void Collider::setIsTrigger(bool on) {
    isTrigger_ = on;
    shapeChanged();
}

void Collider::setCenter(Vec3 ownAxes) {
    center_ = ownAxes;
    shapeChanged();
}

const FieldTable<BoxShape>& BoxShape::fields() {
    static const auto table = [] {
        FieldTable<BoxShape> t;
        t.add("size", &BoxShape::size_);
        addCommonFields(t);
        return t;
    }();
    return table;
}

void BoxShape::setSize(Vec3 size) {
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxShape::makeShape(Vec3 scale) const {
    // Bullet takes half extents, and abs makes a mirrored scale harmless: size (2, 1, 1) at scale
    // (1, -3, 1) gives (1, 1.5, 0.5).
    const Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3{smallestExtent});
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the margin inside the box; a small box needs a smaller one.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

const FieldTable<SphereShape>& SphereShape::fields() {
    static const auto table = [] {
        FieldTable<SphereShape> t;
        t.add("radius", &SphereShape::radius_);
        addCommonFields(t);
        return t;
    }();
    return table;
}

void SphereShape::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereShape::makeShape(Vec3 s) const {
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, -4, 2) becomes 2.
    const float scale = std::max(largest(s.x, s.y), std::abs(s.z));
    return std::make_unique<btSphereShape>(std::max(std::abs(radius_) * scale, smallestExtent));
}

const FieldTable<CapsuleShape>& CapsuleShape::fields() {
    static const auto table = [] {
        FieldTable<CapsuleShape> t;
        t.add("radius", &CapsuleShape::radius_).add("height", &CapsuleShape::height_);
        t.custom("direction", [](CapsuleShape& c, const Json& j) {
            int axis = 1;
            readJson(j, axis);
            if (axis < 0 || axis > 2) throw ContentError("must be 0 (x), 1 (y) or 2 (z)");
            c.direction_ = axis;
        });
        addCommonFields(t);
        return t;
    }();
    return table;
}

void CapsuleShape::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleShape::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleShape::setDirection(int axis) {
    direction_ = axis;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleShape::makeShape(Vec3 s) const {
    // setDirection stores any int, unlike the checked JSON field; the clamp keeps s[axis] in
    // bounds, so 7 acts as z.
    const int axis = std::clamp(direction_, 0, 2);
    const float along = std::abs(s[axis]);
    const float across = largest(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::max(std::abs(radius_) * across, smallestExtent);
    // Bullet's capsule height leaves out the caps. At scale 1, radius 0.5 and height 2 leave 1
    // between them; height 0.6 leaves 0, a plain sphere.
    const float straight = std::max(std::abs(height_) * along - 2.0f * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
    if (axis == 1) return std::make_unique<btCapsuleShape>(radius, straight);
    return std::make_unique<btCapsuleShapeZ>(radius, straight);
}

}  // namespace cw
