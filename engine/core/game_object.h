#pragma once
// A GameObject: name, tag, active flag, parent and ordered children, a transform (local position,
// rotation and scale) and components. A parent owns its children; top-level objects of a scene are
// owned by the Scene, templates by Resources. Pointers to a scene object stay valid until the end of
// the frame in which it is destroyed; keep an ObjectRef (scene.h) to hold on to one across frames.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/math.h"
#include "engine/core/object_id.h"

namespace cw {

class Scene;
class Behaviour;

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);

    // Own active flag, and whether this object and all its parents are active.
    bool active() const { return active_; }
    bool activeInTree() const;
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves the object under `parent` (nullptr: top level), after the children already there.
    // With keepWorldPlacement the world position, rotation and scale stay as they were.
    void setParent(GameObject* parent, bool keepWorldPlacement = true);
    // Appends a child tree built outside any scene (content loading); in a scene the tree joins it.
    GameObject& addChild(std::unique_ptr<GameObject> child);
    // The first direct child with that name, active or not.
    GameObject* child(std::string_view name) const;
    // The first descendant (depth first) with that name, active or not.
    GameObject* descendant(std::string_view name) const;

    // Local placement, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEuler() const { return quatToEuler(localRotation_); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalEuler(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }
    // Position x rotation x scale, relative to the parent.
    Mat4 localMatrix() const;

    // World placement (a top-level object's is its local one).
    Vec3 position() const { return parent_ ? positionUnderParent() : localPosition_; }
    Quat rotation() const { return parent_ ? world().rotation : localRotation_; }
    Vec3 scale() const { return parent_ ? parent_->scale() * localScale_ : localScale_; }
    Mat4 worldMatrix() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    Vec3 forward() const { return rotation() * worldForward; }
    Vec3 right() const { return rotation() * worldRight; }
    Vec3 up() const { return rotation() * worldUp; }

    // Increases whenever code changes the placement of this object or of one of its parents.
    // The physics adapter compares it to know when to move a body to where the object was put.
    std::uint64_t placementRevision() const { return parent_ ? revision_ + parent_->placementRevision() : revision_; }
    // Sets the world placement (or only the position) from the physics simulation without counting as
    // a move by code.
    void setPlacementFromSimulation(Vec3 worldPosition, Quat worldRotation);
    void setPlacementFromSimulation(Vec3 worldPosition);

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component& addComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T& add(Args&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    // The behaviour of that class name ("menu", "fishType1"), if the object carries one.
    Behaviour* behaviour(std::string_view className) const;
    int indexOf(const Component& component) const;

    // A deep copy of this object and its children, outside any scene.
    std::unique_ptr<GameObject> cloneTree() const;

    ObjectId id() const { return id_; }
    Scene* scene() const { return scene_; }
    bool destroyed() const { return destroyed_; }
    // Whether the object (or one of its parents) is to be destroyed at the end of this frame: until
    // then it is still found by the look-ups, but it is on its way out.
    bool destroyPending() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (o->destroyPending_) return true;
        return false;
    }

private:
    friend class Scene;
    struct WorldPlacement {
        Mat4 matrix{1.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    const WorldPlacement& world() const;
    Vec3 positionUnderParent() const;
    // Code moved the object: counts for placementRevision() and for the world matrix kept below.
    void markMoved();
    // The local placement or the parent changed: the kept world matrices of this object and of
    // everything under it are out of date.
    void placementChanged();
    // Takes this object out of its parent (or the scene's top level) and hands over its ownership.
    std::unique_ptr<GameObject> detach();

    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    std::uint64_t revision_ = 0;
    // The world placement, kept between calls. Stamps come from one clock for all objects: the kept
    // placement holds while no object on the parent chain changed after it was made (placementStamp_
    // < worldStamp_ all the way up). 0: not made yet.
    std::uint64_t placementStamp_ = 0;
    mutable std::uint64_t worldStamp_ = 0;
    mutable WorldPlacement world_;
    std::vector<std::unique_ptr<Component>> components_;
    ObjectId id_;
    Scene* scene_ = nullptr;
};

}  // namespace cw
