#pragma once
// What the renderer draws, as data on scene objects: meshes with their own material, the camera,
// lights and particle emitters. The renderer reads these; game code changes them (a hoop's colour,
// the bubble switch's texture, an emitter switched off).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace cw {

// A mesh resource drawn with this object's placement. The material belongs to this object alone.
class MeshView : public ComponentOf<MeshView> {
public:
    static constexpr const char* kind = "MeshView";
    std::string mesh;       // resource path of the mesh
    Vec4 color{1.0f};       // tint multiplied with the mesh's vertex colours
    std::string texture;    // resource path of the main texture; empty: none
    bool transparent = false;
    float emission = 0.0f;  // 0..1: how much the surface glows regardless of light
    static const FieldTable<MeshView>& fields();
};

class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* kind = "Camera";
    float fieldOfView = 60.0f;  // vertical, degrees
    float aspect = 0.0f;        // width over height; 0 follows the screen
    float nearPlane = 0.3f;
    float farPlane = 400.0f;
    Vec4 background{0.05f, 0.2f, 0.35f, 1.0f};
    static const FieldTable<Camera>& fields();
};

class Light : public ComponentOf<Light> {
public:
    static constexpr const char* kind = "Light";
    // A directional light shines along the object's forward axis; ambient light comes from everywhere.
    bool directional = true;
    Vec3 color{1.0f};
    float intensity = 1.0f;
    static const FieldTable<Light>& fields();
};

// Particles rise from the object's position (within `box`), live `lifetime` seconds and fade.
// The renderer simulates them on game time; emitting off stops new particles and lets live ones finish.
class Emitter : public ComponentOf<Emitter> {
public:
    static constexpr const char* kind = "Emitter";
    bool emitting = true;
    float rate = 20.0f;  // particles per second
    float lifetime = 2.0f;
    float size = 0.3f;
    Vec3 velocity{0.0f, 2.0f, 0.0f};
    Vec3 spread{0.3f};  // random extra velocity, each axis -spread..spread
    Vec3 box{0.0f};     // emission volume half-extents in the object's own axes
    Vec4 color{1.0f};
    std::string texture;
    float burst = 0.0f;  // particles released at once when the emitter first runs

    // Simulation state, owned by the renderer's particle system.
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
    };
    std::vector<Particle> particles;
    float carry = 0.0f;
    bool burstDone = false;
    static const FieldTable<Emitter>& fields();
};

}  // namespace cw
