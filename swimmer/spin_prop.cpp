#include "swimmer/spin_prop.h"

#include "engine/core/engine.h"

void spinProp::describe(cw::BehaviourTypeBuilder<spinProp>&) {}

void spinProp::onFrame() {
    const float degrees = degreesPerSecond * float(engine().clock().frameDelta());
    if (degrees == 0.0f) return;
    cw::GameObject& prop = object();
    // Multiplying on the right turns about the object's own axis, not the parent's.
    prop.setLocalRotation(glm::normalize(prop.localRotation() *
                                         glm::angleAxis(glm::radians(degrees), cw::worldForward)));
}
