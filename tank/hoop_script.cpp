/*
 * Tumbles a hoop and scores the swimmer's passes, with the mesh colour itself recording the first
 * of two passes. onTrigger reads that colour back, so recolouring the mesh elsewhere would change
 * the scoring. Clearing hoopLive closes the hoop, so it pays and lowers hoopsToDo once.
 */
#include "tank/hoop_script.h"

#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/render_components.h"
#include "engine/physics/body.h"
#include "game/menu.h"

void hoopScript::describe(cw::BehaviourTypeBuilder<hoopScript>& b) { b.field("hoopSound", &hoopScript::hoopSound); }

bool hoopScript::sameColour(cw::Vec4 a, cw::Vec4 b) {
    const cw::Vec4 d = a - b;
    // One channel off by 1/255 already gives about 0.000015, so only near-identical colours match.
    return glm::dot(d, d) < 1e-10f;
}

void hoopScript::onCreate() {
    cw::Random& random = engine().random();
    const float x = static_cast<float>(random.rangeInt(-30, 30));
    const float y = static_cast<float>(random.rangeInt(-30, 30));
    eulerAngleVelocity = {x, y, 0.0f};
    setColour(yellow);
}

void hoopScript::onFixedStep() {
    cw::Body* body = object().get<cw::Body>();
    if (!body) return;
    const cw::Quat turn = cw::eulerToQuat(eulerAngleVelocity * static_cast<float>(cw::fixedStepSeconds));
    // Multiplying on the right turns in the hoop's own axes.
    body->turnTo(glm::normalize(object().rotation() * turn));
}

void hoopScript::onTrigger(cw::GameObject& other) {
    if (!hoopLive || other.tag() != "Player") return;
    // Without a MeshView the colour reads white, so such a hoop skips the magenta stage and pays
    // on its first pass at level 4 too.
    if (menu::level >= twoPassLevel && sameColour(colour(), yellow)) {
        setColour(magenta);
        playPassed();
        return;
    }
    menu::addCoins(coinsPerHoop);
    setColour(grey);
    hoopLive = false;
    menu::hoopsToDo -= 1;
    if (cw::GameObject* ring = object().child("ringPart")) ring->setActive(true);
    playPassed();
}

void hoopScript::playPassed() {
    auto* source = object().get<cw::SoundSource>();
    // Without a source the pass still counts, just silently.
    if (!source) return;
    source->setClip(hoopSound);
    source->play();
}

cw::Vec4 hoopScript::colour() const {
    const auto* look = object().get<cw::MeshView>();
    return look ? look->color : cw::Vec4(1.0f);
}

void hoopScript::setColour(cw::Vec4 colour) {
    if (auto* look = object().get<cw::MeshView>()) look->color = colour;
}
