#pragma once
// `hoopScript`: a hoop of the hoop game. It tumbles steadily about its own x and y axes (random whole
// degrees per second in [-30, 30) each) by moving its body's rotation every fixed step, and counts
// the swimmer (tag "Player") entering its trigger volume:
// - yellow, from level 4 on: turns magenta, still live (the first of two passes);
// - otherwise: pays 5 coins, turns grey, no longer live, lowers menu::hoopsToDo by one and shows its
//   direct child "ringPart".
// Each pass that counts (either of the two) plays `hoopSound` on the hoop's own SoundSource.
// Anything else passing through, and any pass through a done hoop, changes nothing. The colour is
// the MeshView colour of the hoop's own object.
// Content fields: "hoopSound" (clip).
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace cw {
class MeshView;
}

class hoopScript : public cw::BehaviourOf<hoopScript> {
public:
    static constexpr const char* kind = "hoopScript";
    static void describe(cw::BehaviourTypeBuilder<hoopScript>& b);

    static constexpr cw::Vec4 yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr cw::Vec4 magenta{1.0f, 0.0f, 1.0f, 1.0f};
    static constexpr cw::Vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr int coinsPerHoop = 5;
    static constexpr int twoPassLevel = 4;

    // Colours count as equal when the squared differences of their four components sum below 1e-10.
    static bool sameColour(cw::Vec4 a, cw::Vec4 b);

    cw::Vec3 eulerAngleVelocity{0.0f};  // degrees per second about the own x, y, z axes
    bool hoopLive = true;
    cw::ClipRef hoopSound;

    void onCreate() override;
    void onFixedStep() override;
    void onTrigger(cw::GameObject& other) override;

    // The hoop's current colour (white without a MeshView).
    cw::Vec4 colour() const;

private:
    void setColour(cw::Vec4 colour);
    void playPassed();
};
