#pragma once
// The scene: the top-level objects in order, look-ups, copies of templates and destruction.
// - Look-ups by name and by tag find active objects only, in scene order (depth first);
//   inspectByName also finds inactive ones and is meant for tests and the console, never game code.
// - Tag look-ups are answered from an index per tag, rebuilt by one walk of the scene after anything
//   that can change an answer (an object added, destroyed, re-parented, activated, deactivated or
//   re-tagged); repeated look-ups in between cost no walk.
// - A copy of a template is named after it with "(Clone)" appended and keeps its tag.
// - destroyNow removes an object from every look-up at once; destroyAtEndOfFrame and destroyAfter
//   remove it at the end of a frame. A destroyed object's pending named calls are cancelled, and its
//   memory is freed at the end of the frame, so pointers held during the frame stay safe to test.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"

namespace cw {

class Engine;
class Behaviour;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    // A new empty object, active, at the end of `parent`'s children (nullptr: the top level).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Takes a tree (loaded from content) into the scene at the end of the top level. Its behaviours are
    // created by createBehaviours, which the loader calls once every tree of the scene is in place.
    GameObject& adopt(std::unique_ptr<GameObject> tree);
    // Runs onCreate of every behaviour under `root` that is active in the tree and not yet created.
    void createBehaviours(GameObject& root);
    // A copy of `original` (a template, or an object of this scene) at the top level, at that world
    // placement; its behaviours are created before this returns.
    GameObject& spawn(const GameObject& original, Vec3 position, Quat rotation);

    GameObject* findByName(std::string_view name) const;
    std::vector<GameObject*> findAllByTag(std::string_view tag) const;
    std::size_t countByTag(std::string_view tag) const;
    GameObject* inspectByName(std::string_view name) const;
    // The active top-level objects carrying a component of class T, in scene order. Indexed like the
    // tags, so systems that look for a few special trees (the widget canvases) skip the rest cheaply.
    template <class T>
    std::vector<GameObject*> rootsWith() const {
        return rootsMatching(typeid(T), [](const GameObject& o) { return o.get<T>() != nullptr; });
    }
    // Every component of class T on an object active in the tree, enabled or not, in scene order
    // (depth first). Indexed like the tags, so a system that runs every frame over a few kinds of
    // component (the particle emitters) walks the scene only after it changed.
    template <class T>
    std::vector<T*> componentsOf() const {
        const std::vector<void*>& found =
            componentsMatching(typeid(T), [](Component* c) -> void* { return componentCast<T>(c); });
        std::vector<T*> components;
        components.reserve(found.size());
        for (void* c : found) components.push_back(static_cast<T*>(c));
        return components;
    }

    void destroyNow(GameObject& object);
    void destroyAtEndOfFrame(GameObject& object);
    void destroyAfter(GameObject& object, double gameSeconds);

    // The live object with that id, or nullptr once it is destroyed.
    GameObject* get(ObjectId id) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::size_t objectCount() const { return liveObjects_; }

    // Every behaviour of the scene, in the order they were added (live or not; check Behaviour::live).
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    // Runs onStart of every live behaviour that has not started yet.
    void startPending();
    // Step 6 of the frame: end-of-frame and due delayed destruction, then frees what was destroyed.
    void endFrame(double gameTime);
    // Destroys everything at once.
    void clear();

private:
    friend class GameObject;
    void registerTree(GameObject& root);
    void activationChanged(GameObject& object);
    std::unique_ptr<GameObject> takeRoot(GameObject& object);
    void addRoot(std::unique_ptr<GameObject> object);
    void markDestroyed(GameObject& object);
    // Called on every change that can alter which objects a tag look-up finds.
    void structureChanged() { ++structureRevision_; }
    const std::vector<GameObject*>& tagged(std::string_view tag) const;
    const std::vector<GameObject*>& rootsMatching(std::type_index kind,
                                                  bool (*carries)(const GameObject&)) const;
    const std::vector<void*>& componentsMatching(std::type_index kind, void* (*cast)(Component*)) const;

    struct Slot {
        GameObject* object = nullptr;
        std::uint32_t generation = 0;
    };
    struct Index {
        std::uint64_t revision = 0;
        std::vector<GameObject*> objects;  // active, in scene order
    };
    struct Delayed {
        ObjectId id;
        double due;
    };

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<ObjectId> endOfFrame_;
    std::vector<Delayed> delayed_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::size_t liveObjects_ = 0;
    bool behavioursDirty_ = false;
    std::uint64_t structureRevision_ = 1;  // a fresh index entry (revision 0) is always stale
    mutable std::map<std::string, Index, std::less<>> tagIndex_;
    mutable std::map<std::type_index, Index> rootIndex_;
    struct ComponentIndex {
        std::uint64_t revision = 0;
        std::vector<void*> components;  // each already cast to its class
    };
    mutable std::map<std::type_index, ComponentIndex> componentIndex_;
};

// A reference to a scene object that survives its destruction: it then reads as empty.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object)  // NOLINT: converts implicitly, like a pointer
        : scene_(object ? object->scene() : nullptr), id_(object ? object->id() : ObjectId{}) {}
    GameObject* get() const { return scene_ ? scene_->get(id_) : nullptr; }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Scene* scene_ = nullptr;
    ObjectId id_;
};

}  // namespace cw
