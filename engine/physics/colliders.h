#pragma once
// Collider shapes for bodies and static scenery.
//
// - Sizes and the centre offset are in the collider object's own axes and grow with its world scale
//   (a sphere or capsule radius takes the largest scale across it). A scale change by code reshapes
//   the collider before the next step.
// - A collider belongs to the nearest Body on its object or above it; with none, it is static scenery
//   owned by its own object. Events go to the behaviours of that owner.
// - A trigger pushes nothing and is pushed by nothing; it raises trigger events only.
// - A switched-off collider (Component::setEnabled(false)), or one on an inactive object, touches
//   nothing and raises no events until it is switched on again.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/physics/physics_link.h"

class btCollisionShape;

namespace cw {

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider&) = default;  // settings only; not the world's tie
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 ownAxes);

    // The Bullet shape for this collider at that world scale, centred on the collider's origin (the
    // centre offset is applied by the caller). Used by the physics world only.
    virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;

protected:
    void enabledChanged() override { shapeChanged(); }
    void shapeChanged();
    template <class T>
    static void addCommonFields(FieldTable<T>& table) {
        table.add("center", static_cast<Vec3 T::*>(&Collider::center_))
            .add("isTrigger", static_cast<bool T::*>(&Collider::isTrigger_));
    }

    Vec3 center_{0.0f};
    bool isTrigger_ = false;

private:
    friend class PhysicsWorld;
    friend struct Actor;
    PhysicsLink link_;
};

// Supplies clone() and typeName() for a collider class T with `static constexpr const char* kind`.
template <class T>
class ColliderOf : public Collider {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    std::string_view typeName() const override { return T::kind; }
};

class BoxShape : public ColliderOf<BoxShape> {
public:
    static constexpr const char* kind = "BoxShape";
    static const FieldTable<BoxShape>& fields();
    Vec3 size() const { return size_; }  // full edge lengths
    void setSize(Vec3 size);
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;

private:
    Vec3 size_{1.0f};
};

class SphereShape : public ColliderOf<SphereShape> {
public:
    static constexpr const char* kind = "SphereShape";
    static const FieldTable<SphereShape>& fields();
    float radius() const { return radius_; }
    void setRadius(float radius);
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

// A capsule along one of the object's axes (direction 0 = x, 1 = y, 2 = z); height is the whole
// length, caps included, and never less than the diameter.
class CapsuleShape : public ColliderOf<CapsuleShape> {
public:
    static constexpr const char* kind = "CapsuleShape";
    static const FieldTable<CapsuleShape>& fields();
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace cw
