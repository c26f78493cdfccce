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

const FieldTable<BoxCollider>& BoxCollider::fields() {
    static const auto table = [] {
        FieldTable<BoxCollider> t;
        t.add("size", &BoxCollider::size_);
        addCommonFields(t);
        return t;
    }();
    return table;
}

void BoxCollider::setSize(Vec3 size) {
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 lossyScale) const {
    const Vec3 half = glm::max(glm::abs(size_ * lossyScale) * 0.5f, Vec3{smallestExtent});
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the margin inside the box; a small box needs a smaller one.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

const FieldTable<SphereCollider>& SphereCollider::fields() {
    static const auto table = [] {
        FieldTable<SphereCollider> t;
        t.add("radius", &SphereCollider::radius_);
        addCommonFields(t);
        return t;
    }();
    return table;
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 s) const {
    const float scale = std::max(largest(s.x, s.y), std::abs(s.z));
    return std::make_unique<btSphereShape>(std::max(std::abs(radius_) * scale, smallestExtent));
}

const FieldTable<CapsuleCollider>& CapsuleCollider::fields() {
    static const auto table = [] {
        FieldTable<CapsuleCollider> t;
        t.add("radius", &CapsuleCollider::radius_).add("height", &CapsuleCollider::height_);
        t.custom("direction", [](CapsuleCollider& c, const Json& j) {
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

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = axis;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 s) const {
    const int axis = std::clamp(direction_, 0, 2);
    const float along = std::abs(s[axis]);
    const float across = largest(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::max(std::abs(radius_) * across, smallestExtent);
    const float straight = std::max(std::abs(height_) * along - 2.0f * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
    if (axis == 1) return std::make_unique<btCapsuleShape>(radius, straight);
    return std::make_unique<btCapsuleShapeZ>(radius, straight);
}

}  // namespace cw
