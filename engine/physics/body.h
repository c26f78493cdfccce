#pragma once
// A rigid body on a scene object, simulated by the PhysicsWorld of the engine.
//
// - The body's shape is made of the enabled colliders on its object and on its descendants that have
//   no Body of their own (see colliders.h). A body without colliders still moves but touches nothing.
// - Units: metres, seconds, kilograms, radians; directions and velocities in world axes unless the
//   name says "InOwnAxes" (the object's own axes at the time of the call).
// - Forces, torques and rotation moves are collected until the next physics step and applied then,
//   in the order: velocity changes and plain forces, then the step. velocity() and angularVelocity()
//   read what the last step left (or what was set since); setting them takes effect at once.
// - Setting the object's placement by code (GameObject::setPosition, setRotation, setLocalScale) moves
//   the body there before the next step, keeping its velocities; after each step the world writes the
//   simulated placement back to the object.
// - A kinematic body is moved only by code (placement, turnTo); forces do not act on it, it
//   pushes dynamic bodies and it raises contact and trigger events like any body.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/physics/physics_link.h"

namespace cw {

enum class Push {
    force,           // a plain force over the next step: dv = F * dt / m (torque: dw = I^-1 * T * dt)
    velocityChange,  // an instant change whatever the mass: dv = F (torque: dw = T)
};

class Body : public ComponentOf<Body> {
public:
    static constexpr const char* kind = "Body";
    static const FieldTable<Body>& fields();

    Body() = default;
    Body(const Body&) = default;  // settings and velocities; not the world's tie
    ~Body() override;

    float mass() const { return mass_; }
    void setMass(float kilograms);
    // Linear drag per second: every step the velocity is multiplied by 1 / (1 + drag * dt).
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    // The greatest angular speed, radians per second; torques and contacts never spin it faster.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);

    // A dynamic body in the crowd never meets another crowd body (no push, no contact event); it meets
    // everything else as before. Many bodies of one kind that need not touch each other then cost the
    // broadphase and the solver nothing among themselves.
    bool inCrowd() const { return inCrowd_; }
    void setInCrowd(bool on);

    Vec3 velocity() const;
    void setVelocity(Vec3 metresPerSecond);
    float speed() const;
    Vec3 angularVelocity() const;  // world axes, radians per second
    void setAngularVelocity(Vec3 radiansPerSecond);

    void addForce(Vec3 force, Push mode = Push::force);
    void addForceInOwnAxes(Vec3 force, Push mode = Push::force);
    void addTorque(Vec3 torque, Push mode = Push::force);
    void addTorqueInOwnAxes(Vec3 torque, Push mode = Push::force);

    // Turns the body to `rotation` (world) during the next step. A kinematic body sweeps there, so
    // what it meets on the way is pushed and raises events; a dynamic body is set there, keeping its
    // velocities.
    void turnTo(Quat rotation);

private:
    friend class PhysicsWorld;
    friend struct Actor;
    void settingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float maxAngularVelocity_ = 7.0f;
    bool inCrowd_ = false;

    // Kept here while no world simulates the body; the world's copy rules while it does.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};

    // Collected until the next step, world axes.
    Vec3 force_{0.0f};
    Vec3 velocityChange_{0.0f};
    Vec3 torque_{0.0f};
    Vec3 angularVelocityChange_{0.0f};
    bool hasTargetRotation_ = false;
    Quat targetRotation_{1.0f, 0.0f, 0.0f, 0.0f};

    PhysicsLink link_;
};

}  // namespace cw
