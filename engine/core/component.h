#pragma once
// A component is a piece of data or behaviour attached to a GameObject. The object owns its
// components; a component lives exactly as long as its object.
#include <memory>
#include <string_view>

namespace cw {

class GameObject;

class Component {
public:
    Component() = default;
    Component(const Component&) = default;  // copies fields; the owner is set by the new object
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& object() const { return *owner_; }
    bool hasOwner() const { return owner_ != nullptr; }

    // Whether the component takes part (a widget is drawn, a collider touches, a behaviour runs).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // A copy of this component for a copied object (a spawned template).
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual std::string_view typeName() const = 0;

protected:
    // Called after the enabled flag changed; colliders use it to leave or rejoin the world.
    virtual void enabledChanged() {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
};

// Supplies clone() and typeName() for a component class T that declares
// `static constexpr std::string_view typeName = "..."`-style name as `static constexpr const char* kind`.
template <class T>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    std::string_view typeName() const override { return T::kind; }
};

}  // namespace cw
