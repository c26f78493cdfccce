#pragma once
// The tie between a body or collider component and the PhysicsWorld that simulates it.
// The world sets and clears it; a copied component (a template's copy) starts untied.
namespace cw {

class PhysicsWorld;
struct Actor;

struct PhysicsLink {
    PhysicsWorld* world = nullptr;
    Actor* actor = nullptr;

    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) = delete;
};

}  // namespace cw
