/*
 * Implements the object tree: ownership of children and components, activation, lookup, copying
 * and placement. Local position, rotation and scale are the stored truth; world placements are
 * computed on demand and kept until a stamp shows that the object or an ancestor has changed
 * since. Changes to a scene object's structure or activation are passed on to its scene, while a
 * tree outside a scene changes silently.
 */
#include "engine/core/game_object.h"

#include <atomic>
#include <cassert>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace cw {

namespace {

// Objects are made on a loading thread while others are in use, so the clock is shared safely.
std::atomic<std::uint64_t> placementClock{0};

// Adding 1 makes the first stamp 1, which leaves 0 to mean that no world placement was computed
// yet. Relaxed order is enough because only the counter's own order matters.
std::uint64_t nextPlacementStamp() { return placementClock.fetch_add(1, std::memory_order_relaxed) + 1; }

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInTree() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    if (scene_) scene_->structureChanged();
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // The scene hears of each change of this object's own flag, even when an inactive ancestor
    // means activeInTree() stays false.
    if (scene_ && !destroyed_) scene_->activationChanged(*this);
}

// Hands ownership to the caller: dropping the result destroys the whole subtree. An object with
// neither parent nor scene has no owner to take it from here and gives null.
std::unique_ptr<GameObject> GameObject::detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == this) {
                // Ownership moves out first, so the erase removes an empty pointer and not this
                // object.
                std::unique_ptr<GameObject> self = std::move(*it);
                siblings.erase(it);
                parent_ = nullptr;
                placementChanged();
                return self;
            }
        }
        assert(false && "object missing from its parent's children");
        return nullptr;
    }
    if (scene_) return scene_->takeRoot(*this);
    return nullptr;
}

GameObject& GameObject::addChild(std::unique_ptr<GameObject> child) {
    GameObject& added = *child;
    added.parent_ = this;
    // The new parent's last change may be older than this object's kept world placement, which
    // would then pass as current, so the object needs a stamp of its own.
    added.placementChanged();
    children_.push_back(std::move(child));
    if (scene_) scene_->registerTree(added);
    return added;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    assert(scene_ && "re-parenting is for scene objects");
    for (const GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Activity and world placement depend on the chain of parents, so they are read before
    // detaching.
    const bool wasActive = activeInTree();
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = scale();
    std::unique_ptr<GameObject> self = detach();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        scene_->addRoot(std::move(self));
    }
    if (keepWorldPlacement) {
        // The setters convert through parent_, so they must run after the new parent is in place.
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->scale() : Vec3{1.0f};
        // Divides by the parent's size and puts its sign back: world scale 6 under parent scale -2
        // gives 6 / 2 * -1 = -3. On an axis where the parent's scale is 0, sign gives 0 and so
        // does the local scale.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3{1e-12f}) * glm::sign(parentScale);
    }
    markMoved();
    scene_->registerTree(*this);  // tells the systems of the new parent
    if (wasActive != activeInTree()) scene_->activationChanged(*this);
}

GameObject* GameObject::child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Searches depth first: a match deep under the first child wins over a direct child later in the
// list.
GameObject* GameObject::descendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (GameObject* d = c->descendant(name)) return d;
    }
    return nullptr;
}

void GameObject::markMoved() {
    ++revision_;
    placementChanged();
}

void GameObject::placementChanged() {
    // A new stamp is for kept world placements made after the last one: this object's own, and those
    // of the objects under it. A childless object whose own is out of date already needs none, and
    // then leaves the shared clock alone (thousands of fish moved side by side each step would
    // otherwise queue for it).
    if (children_.empty() && (worldStamp_ == 0 || placementStamp_ >= worldStamp_)) return;
    placementStamp_ = nextPlacementStamp();
}

void GameObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markMoved();
}

void GameObject::setLocalRotation(Quat q) {
    // Normalising keeps rounding from repeated turns from growing into a scale or shear in the
    // matrix.
    localRotation_ = glm::normalize(q);
    markMoved();
}

void GameObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    markMoved();
}

Mat4 GameObject::localMatrix() const {
    // translate * rotate * scale, composed directly.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    return Mat4(Vec4(r[0] * localScale_.x, 0.0f), Vec4(r[1] * localScale_.y, 0.0f),
                Vec4(r[2] * localScale_.z, 0.0f), Vec4(localPosition_, 1.0f));
}

// A kept placement holds only while its stamp is newer than the placement stamp of this object and
// each ancestor. If a child was computed at 5 and its parent moves at 6, the child's next call
// refreshes the parent at 7 and itself at 8. Though const, this writes the kept values, so threads
// sharing a parent need its placement computed beforehand, as Engine::behaviourFixedSteps does.
const GameObject::WorldPlacement& GameObject::world() const {
    bool kept = worldStamp_ != 0;
    for (const GameObject* o = this; kept && o; o = o->parent_) kept = o->placementStamp_ < worldStamp_;
    if (!kept) {
        if (parent_) {
            const WorldPlacement& above = parent_->world();
            world_ = {above.matrix * localMatrix(), above.rotation * localRotation_};
        } else {
            world_ = {localMatrix(), localRotation_};
        }
        worldStamp_ = nextPlacementStamp();
    }
    return world_;
}

Mat4 GameObject::worldMatrix() const { return world().matrix; }

// Needs a parent. It uses the parent's kept matrix and leaves this object's own world placement
// uncomputed.
Vec3 GameObject::positionUnderParent() const { return Vec3(parent_->world().matrix * Vec4(localPosition_, 1.0f)); }

void GameObject::setPosition(Vec3 world) {
    // Under a parent at x = 10 with scale 2 and no rotation, world x = 14 becomes local x = 2.
    localPosition_ = parent_ ? Vec3(glm::affineInverse(parent_->world().matrix) * Vec4(world, 1.0f)) : world;
    markMoved();
}

void GameObject::setRotation(Quat world) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    markMoved();
}


void GameObject::setPlacementFromSimulation(Vec3 worldPosition, Quat worldRotation) {
    // The setters raise revision_, and restoring it keeps a simulation write from counting as a
    // move. The placement stamps still advance, so kept world matrices are recomputed.
    const std::uint64_t kept = revision_;
    setPosition(worldPosition);
    setRotation(worldRotation);
    revision_ = kept;
}

void GameObject::setPlacementFromSimulation(Vec3 worldPosition) {
    const std::uint64_t kept = revision_;
    setPosition(worldPosition);
    revision_ = kept;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
    // The reference is to the component itself, so it stays valid if a creation hook adds more
    // components and the vector grows.
    Component& added = *components_.back();
    if (scene_) {
        scene_->registerTree(*this);  // picks up a new behaviour
        scene_->createBehaviours(*this);
    }
    return added;
}

Behaviour* GameObject::behaviour(std::string_view className) const {
    for (const auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->type().name == className) return b;
    return nullptr;
}

int GameObject::indexOf(const Component& component) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == &component) return static_cast<int>(i);
    return -1;
}

// Builds a detached copy with no parent or scene, so no hooks run here and the caller owns the
// result.
std::unique_ptr<GameObject> GameObject::cloneTree() const {
    auto copy = std::make_unique<GameObject>(name_);
    copy->tag_ = tag_;
    copy->active_ = active_;
    copy->localPosition_ = localPosition_;
    copy->localRotation_ = localRotation_;
    copy->localScale_ = localScale_;
    for (const auto& c : components_) {
        auto cloned = c->clone();
        // Cloning copies the owner pointer too, which would leave the new component pointing at
        // the source object.
        cloned->owner_ = copy.get();
        copy->components_.push_back(std::move(cloned));
    }
    for (const auto& c : children_) {
        auto child = c->cloneTree();
        child->parent_ = copy.get();
        copy->children_.push_back(std::move(child));
    }
    return copy;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag changes before the hook, so enabledChanged() sees the new state through enabled().
    enabled_ = enabled;
    enabledChanged();
}

}  // namespace cw
