/*
 * Keeps the tree of scene objects and takes them from registration through creation and start to
 * destruction. Adding a tree gives its objects ids built from a slot index and a generation, and
 * tells the engine's systems. Its behaviours then pass through onCreate into a pending list, which
 * startPending drains. Destruction has two stages: the tree loses its slots at once but is parked
 * in a graveyard, so raw pointers in the behaviour lists can still be read until endFrame prunes
 * them and frees the memory. The cached look-ups share one revision number and rebuild when they
 * are asked after it has moved.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"

namespace cw {
namespace {

// Depth first, parent before children. An inactive object hides its whole subtree, and a true from
// `visit` unwinds every level, so a search ends at its first match.
template <class F>
bool visitActive(const std::vector<std::unique_ptr<GameObject>>& objects, F&& visit) {
    for (const auto& o : objects) {
        if (!o->active()) continue;
        if (visit(*o)) return true;
        if (visitActive(o->children(), visit)) return true;
    }
    return false;
}

template <class F>
bool visitAll(const std::vector<std::unique_ptr<GameObject>>& objects, F&& visit) {
    for (const auto& o : objects) {
        if (visit(*o)) return true;
        if (visitAll(o->children(), visit)) return true;
    }
    return false;
}

template <class F>
void forTree(GameObject& root, F&& visit) {
    visit(root);
    for (const auto& c : root.children()) forTree(*c, visit);
}

}  // namespace

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
    // Free children before parents without telling systems: the engine is going away.
    roots_.clear();
    graveyard_.clear();
}

// Can run again over a tree that is partly registered: objects with a valid id keep it, and only
// behaviours not yet listed are appended. Systems hear once, about the root, after the whole tree
// has ids.
void Scene::registerTree(GameObject& root) {
    structureChanged();
    forTree(root, [this](GameObject& o) {
        if (!o.id_.valid()) {
            std::uint32_t index;
            if (!freeSlots_.empty()) {
                index = freeSlots_.back();
                freeSlots_.pop_back();
            } else {
                index = static_cast<std::uint32_t>(slots_.size());
                slots_.push_back({});
            }
            Slot& slot = slots_[index];
            // Raising the generation makes ids of the slot's former object stale: after {5, 1} is
            // destroyed, the next object in slot 5 gets {5, 2}. Generation 0 is skipped when the
            // counter wraps.
            slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
            slot.object = &o;
            o.id_ = {index, slot.generation};
            o.scene_ = this;
            ++liveObjects_;
        }
        for (const auto& c : o.components()) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->registered_) {
                b->registered_ = true;
                behaviours_.push_back(b);
            }
        }
    });
    for (EngineSystem* s : engine_.systems()) s->objectAdded(root);
}

void Scene::createBehaviours(GameObject& root) {
    if (root.destroyed() || !root.activeInTree()) return;
    // Collected first: an onCreate may add objects or components.
    std::vector<Behaviour*> toCreate;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->active()) continue;
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->created_) toCreate.push_back(b);
        // Pushed in reverse so that the first child is popped first, which keeps creation in scene
        // order.
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    for (Behaviour* b : toCreate) {
        // Tested again because an earlier onCreate in this loop may have created, destroyed or
        // switched off this one. A behaviour skipped as inactive gets its turn through
        // activationChanged.
        if (b->created_ || b->object().destroyed() || !b->object().activeInTree()) continue;
        // Set before the call, so an onCreate that leads back into createBehaviours does not
        // create the same behaviour twice.
        b->created_ = true;
        pendingStart_.push_back(b);
        b->onCreate();
    }
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    if (parent) return parent->addChild(std::move(object));
    return adopt(std::move(object));
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> tree) {
    GameObject& added = *tree;
    roots_.push_back(std::move(tree));
    registerTree(added);
    return added;
}

GameObject& Scene::spawn(const GameObject& original, Vec3 position, Quat rotation) {
    auto copy = original.cloneTree();
    copy->setName(original.name() + "(Clone)");
    // Placed before adopt, so systems told of the new object and the onCreate calls already see
    // its final placement.
    copy->localPosition_ = position;
    copy->localRotation_ = glm::normalize(rotation);
    GameObject& added = adopt(std::move(copy));
    createBehaviours(added);
    // The active state is read afresh for each system, since an onCreate or an earlier system may
    // have switched the copy off.
    for (EngineSystem* s : engine_.systems())
        if (added.activeInTree()) s->objectActivated(added);
    return added;
}

GameObject* Scene::findByName(std::string_view name) const {
    GameObject* found = nullptr;
    visitActive(roots_, [&](GameObject& o) {
        if (o.name() != name) return false;
        found = &o;
        return true;
    });
    return found;
}

// The returned list is the cache itself and is rebuilt in place by a later look-up after a change.
// Code that changes the scene while iterating should take the copy from findAllByTag.
const std::vector<GameObject*>& Scene::tagged(std::string_view tag) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) it = tagIndex_.emplace(std::string(tag), Index{}).first;
    Index& index = it->second;
    if (index.revision != structureRevision_) {
        index.objects.clear();
        visitActive(roots_, [&](GameObject& o) {
            if (o.tag() == tag) index.objects.push_back(&o);
            return false;
        });
        index.revision = structureRevision_;
    }
    return index.objects;
}

const std::vector<GameObject*>& Scene::rootsMatching(std::type_index kind,
                                                     bool (*carries)(const GameObject&)) const {
    // The cache is keyed by type alone, so `carries` must give the same answers for the same
    // `kind` on every call.
    Index& index = rootIndex_[kind];
    if (index.revision != structureRevision_) {
        index.objects.clear();
        for (const auto& o : roots_)
            if (o->active() && carries(*o)) index.objects.push_back(o.get());
        index.revision = structureRevision_;
    }
    return index.objects;
}

const std::vector<void*>& Scene::componentsMatching(std::type_index kind, void* (*cast)(Component*)) const {
    ComponentIndex& index = componentIndex_[kind];
    if (index.revision != structureRevision_) {
        index.components.clear();
        visitActive(roots_, [&](GameObject& o) {
            for (const auto& c : o.components())
                if (void* found = cast(c.get())) index.components.push_back(found);
            return false;
        });
        index.revision = structureRevision_;
    }
    return index.components;
}

std::vector<GameObject*> Scene::findAllByTag(std::string_view tag) const { return tagged(tag); }

std::size_t Scene::countByTag(std::string_view tag) const { return tagged(tag).size(); }

GameObject* Scene::inspectByName(std::string_view name) const {
    GameObject* found = nullptr;
    visitAll(roots_, [&](GameObject& o) {
        if (o.name() != name) return false;
        found = &o;
        return true;
    });
    return found;
}

// A freed slot keeps its generation until it is reused, so the null object pointer is what rejects
// an id in between; after reuse the generation does.
GameObject* Scene::get(ObjectId id) const {
    if (!id.valid() || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    if (slot.generation != id.generation || !slot.object || slot.object->destroyed_) return nullptr;
    return slot.object;
}

std::unique_ptr<GameObject> Scene::takeRoot(GameObject& object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> taken = std::move(*it);
            roots_.erase(it);
            return taken;
        }
    }
    return nullptr;
}

// Unlike adopt, this registers nothing: ids and behaviour lists stay as they are. The parent is
// cleared before placementChanged so that the placement is worked out as that of a top-level
// object.
void Scene::addRoot(std::unique_ptr<GameObject> object) {
    structureChanged();
    object->parent_ = nullptr;
    object->placementChanged();
    roots_.push_back(std::move(object));
}

// Behaviours are created before systems hear of the activation. The test covers the whole chain of
// parents, so an object switched on beneath an inactive parent takes the other branch.
void Scene::activationChanged(GameObject& object) {
    structureChanged();
    if (object.activeInTree()) {
        createBehaviours(object);
        for (EngineSystem* s : engine_.systems()) s->objectActivated(object);
    } else {
        for (EngineSystem* s : engine_.systems()) s->objectLeaving(object);
    }
}

void Scene::markDestroyed(GameObject& root) {
    structureChanged();
    forTree(root, [this](GameObject& o) {
        o.destroyed_ = true;
        engine_.calls().cancelAll(o.id_);
        Slot& slot = slots_[o.id_.index];
        slot.object = nullptr;
        // The slot may be reused within this same frame, while the destroyed object still sits in
        // the graveyard.
        freeSlots_.push_back(o.id_.index);
        --liveObjects_;
    });
    behavioursDirty_ = true;
}

// A second call on the same object does nothing. Systems are told before markDestroyed, while ids
// in the tree still resolve through get.
void Scene::destroyNow(GameObject& object) {
    if (object.destroyed_ || object.scene_ != this) return;
    if (object.activeInTree())
        for (EngineSystem* s : engine_.systems()) s->objectLeaving(object);
    markDestroyed(object);
    graveyard_.push_back(object.detach());
}

void Scene::destroyAtEndOfFrame(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyPending_ = true;
    // Queued by id, not pointer: if the object is destroyed earlier, or queued twice, endFrame
    // finds nothing for the leftover id.
    endOfFrame_.push_back(object.id());
}

void Scene::destroyAfter(GameObject& object, double gameSeconds) {
    if (!object.destroyed_) delayed_.push_back({object.id(), engine_.gameTime() + gameSeconds});
}

void Scene::startPending() {
    if (pendingStart_.empty()) return;
    // A start may create copies whose behaviours join the list; they start in the next pass.
    std::vector<Behaviour*> pending;
    // Swapped out because onStart can add to pendingStart_, which would invalidate an iteration
    // over it.
    pending.swap(pendingStart_);
    for (Behaviour* b : pending) {
        if (b->object().destroyed()) continue;
        if (!b->live()) {
            pendingStart_.push_back(b);  // waits until the object is active again
            continue;
        }
        b->started_ = true;
        b->onStart();
    }
}

void Scene::endFrame(double gameTime) {
    std::vector<ObjectId> now;
    // Swapped out for the same reason; a request made while these are destroyed waits for the next
    // endFrame.
    now.swap(endOfFrame_);
    for (ObjectId id : now)
        if (GameObject* o = get(id)) destroyNow(*o);
    for (std::size_t i = 0; i < delayed_.size();) {
        // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to just
        // under 1.0, yet an object due at 1.0 still goes on that frame.
        if (delayed_[i].due <= gameTime + 1e-9) {
            const ObjectId id = delayed_[i].id;
            // The last entry fills the gap, so `i` stays put to examine it next. Removal comes
            // before destroyNow, which may lead to new entries and move the vector's storage.
            delayed_[i] = delayed_.back();
            delayed_.pop_back();
            if (GameObject* o = get(id)) destroyNow(*o);
        } else {
            ++i;
        }
    }
    if (behavioursDirty_) {
        // Reads the destroyed objects, so this pruning has to come before the graveyard is
        // cleared.
        auto gone = [](Behaviour* b) { return b->object().destroyed(); };
        behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), gone), behaviours_.end());
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone),
                            pendingStart_.end());
        behavioursDirty_ = false;
    }
    graveyard_.clear();
}

// Frees memory immediately instead of at the end of the frame, so no object pointer may be used
// afterwards. The slots and their generations are kept, so an id from before does not match an
// object that later reuses its slot.
void Scene::clear() {
    while (!roots_.empty()) destroyNow(*roots_.back());
    endOfFrame_.clear();
    delayed_.clear();
    behaviours_.clear();
    pendingStart_.clear();
    behavioursDirty_ = false;
    graveyard_.clear();
}

}  // namespace cw
