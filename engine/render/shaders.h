#pragma once
// GLSL sources of the renderer, without their #version line (see shader.h), valid as GLSL 3.30 core
// and as GLSL ES 3.00.
namespace cw::shaders {

// Shared by the mesh, lit facet and particle shaders: exponential depth fog toward the water colour.
#define CW_FOG_GLSL                                                                                        \
    "uniform vec3 uFogColor;\n"                                                                            \
    "uniform float uFogDensity;\n"                                                                         \
    "float fogAmount(float distance) { return clamp(1.0 - exp(-distance * uFogDensity), 0.0, 1.0); }\n"    \
    "vec3 applyFog(vec3 color, float distance) { return mix(color, uFogColor, fogAmount(distance)); }\n"

// Shared by the mesh and picture shaders (put before them): the light under water.
inline constexpr const char* lightGlsl = R"(
uniform vec3 uLightDirection;  // the way the light travels, unit length
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uWaterLevel;     // world y of the water surface
uniform float uCausticStrength;
uniform float uTime;           // seconds, animates the caustics

// sin(x) to within 0.001: a parabola per half wave, refined once. The caustics take ten sines a pixel,
// and a software rasteriser's exact sine costs several times more.
float wave(float x) {
    float y = fract(x * 0.15915494 + 0.5) * 2.0 - 1.0;  // x / pi, brought into -1 to 1
    float s = 4.0 * y * (1.0 - abs(y));
    return 0.225 * (s * abs(s) - s) + s;
}

// Bright wavering lines where sunlight is focused by the waves: two drifting, warped ripple layers.
float causticLayer(vec2 p, float t) {
    p += 0.7 * vec2(wave(p.y * 1.7 + t * 1.3), wave(p.x * 1.3 - t * 1.1 + 1.5707963));
    float v = wave(p.x + t * 0.4) * wave(p.y - t * 0.3) + 0.5 * wave(p.x * 1.9 + p.y * 1.4 + t);
    float x = 1.0 - clamp(abs(v), 0.0, 1.0);
    x *= x;
    x *= x;
    return x * x;  // the eighth power, by squaring: a software rasteriser's pow is far dearer
}
// The caustics' light at `world` on a surface facing up; none above the water.
float causticLight(vec3 world) {
    if (world.y >= uWaterLevel) return 0.0;
    vec2 p = world.xz * 0.45;
    return (causticLayer(p, uTime) + causticLayer(p * 1.37 + vec2(4.1, 1.7), -uTime * 0.8)) * uCausticStrength;
}

// Sunlight fades with depth below the surface.
float sunlight(float worldY) { return exp(-max(uWaterLevel - worldY, 0.0) * 0.012); }

float power40(float x) {
    float x5 = x * x;
    x5 *= x5 * x;
    float x10 = x5 * x5;
    float x20 = x10 * x10;
    return x20 * x20;
}

// The sun's highlight on a surface of unit normal n, where h is halfwayTo(v) for the unit vector v
// toward the viewer: the unit vector half-way between it and the way toward the light.
float specularOf(vec3 n, vec3 h) { return power40(max(dot(n, h), 0.0)) * 0.35; }
vec3 halfwayTo(vec3 v) { return normalize(v - uLightDirection); }

// The colour of a surface of colour `base` and unit normal n (on the side seen) with the sun's
// highlight `specular`, in sunlight `sun` and the caustics' light `caustic`; `emission` (0 to 1) shows
// that much of the colour unlit. Thin transparent surfaces (`bothSides`: glass, a film of dirt on it,
// bubbles) let light falling on the far side show through, so they are lit alike from both sides.
vec3 underwaterLight(vec3 base, vec3 n, float specular, float sun, float caustic, float emission, bool bothSides) {
    float toLight = -dot(n, uLightDirection);
    float diffuse = bothSides ? abs(toLight) : max(toLight, 0.0);
    float facingUp = clamp(n.y, 0.0, 1.0);
    vec3 lit = base * (uAmbient + uLightColor * sun * (diffuse + caustic * facingUp)) + uLightColor * specular * sun;
    return mix(lit, base, clamp(emission, 0.0, 1.0));
}
)";

// Shared by the mesh and picture vertex shaders (put before them, their main() calls readInstance()
// first): the per-instance values, as ScenePass's instance buffer lays them out from
// MeshCache::firstInstanceAttribute on. With COPIES defined the mesh is a batch of copies
// (gpu_cache.h): each vertex carries its copy's number, and the values are that instance's texels of
// the frame's instance texture, `instancesPerRow` instances of six texels a row.
inline constexpr const char* copiesDefine = "#define COPIES 1\n";
inline constexpr int instancesPerRow = 256;
inline constexpr const char* instanceGlsl = R"(
#ifdef COPIES
layout(location = 10) in float aCopy;
uniform highp sampler2D uInstances;
uniform int uFirstInstance;
vec4 iModel0, iModel1, iModel2, iModel3, iColor, iMaterial;
void readInstance() {
    int i = uFirstInstance + int(aCopy + 0.5);
    ivec2 at = ivec2((i % 256) * 6, i / 256);
    iModel0 = texelFetch(uInstances, at, 0);
    iModel1 = texelFetch(uInstances, at + ivec2(1, 0), 0);
    iModel2 = texelFetch(uInstances, at + ivec2(2, 0), 0);
    iModel3 = texelFetch(uInstances, at + ivec2(3, 0), 0);
    iColor = texelFetch(uInstances, at + ivec2(4, 0), 0);
    iMaterial = texelFetch(uInstances, at + ivec2(5, 0), 0);
}
#else
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iMaterial;
void readInstance() {}
#endif
vec4 toWorld(vec3 position) { return mat4(iModel0, iModel1, iModel2, iModel3) * vec4(position, 1.0); }
// A normal of the mesh's own axes in world axes, not of unit length: the inverse transpose of
// rotation x scale is the matrix divided by the squared axis scales.
vec3 toWorldNormal(vec3 n) {
    vec3 s2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    return mat3(iModel0.xyz, iModel1.xyz, iModel2.xyz) * (n / max(s2, vec3(1e-10)));
}
)";

// Meshes, drawn instanced: per instance a model matrix, a colour and (emission, -, -, -). Both shaders
// go after lightGlsl, the vertex shader after instanceGlsl too.
// With FACETED defined (see faceted_mesh.h) the mesh has one normal and one colour per triangle, read
// from its last corner. Faceted meshes are drawn untextured (a textured one is drawn as it was made,
// see gpu_cache.h). With CAUSTICS_AT_CORNERS defined as well, the caustics are worked out at the
// corners, for faint transparent surfaces. Opaque faceted meshes whose triangles are small beside the
// caustics' ripples are drawn by the lit facet shaders below instead.
inline constexpr const char* facetedDefine = "#define FACETED 1\n";
inline constexpr const char* causticsAtCornersDefine = "#define FACETED 1\n#define CAUSTICS_AT_CORNERS 1\n";

inline constexpr const char* meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
out vec3 vWorld;
#ifdef FACETED
uniform vec3 uCameraPosition;
flat out vec3 vNormal;  // unit, on the side the camera sees (transparent surfaces are seen from both)
flat out vec4 vColor;
#else
out vec3 vNormal;
out vec4 vColor;
#endif
out vec2 vUv;
flat out float vEmission;
#ifdef CAUSTICS_AT_CORNERS
out float vCaustic;
#endif
void main() {
    readInstance();
    vec4 world = toWorld(aPosition);
    vNormal = toWorldNormal(aNormal);
#ifdef FACETED
    // The camera is on one side of the triangle's plane wherever on it the corner is.
    vNormal = normalize(vNormal);
    if (dot(vNormal, uCameraPosition - world.xyz) < 0.0) vNormal = -vNormal;
#endif
    vWorld = world.xyz;
#ifdef CAUSTICS_AT_CORNERS
    vCaustic = causticLight(world.xyz);
#endif
    vColor = aColor * iColor;
    vUv = aUv;
    vEmission = iMaterial.x;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* meshFragment = CW_FOG_GLSL R"(
in vec3 vWorld;
#ifdef FACETED
flat in vec3 vNormal;
flat in vec4 vColor;
#else
in vec3 vNormal;
in vec4 vColor;
uniform sampler2D uTexture;
#endif
in vec2 vUv;
flat in float vEmission;
#ifdef CAUSTICS_AT_CORNERS
in float vCaustic;
#endif
uniform vec3 uCameraPosition;
uniform bool uTransparent;
out vec4 fragColor;

void main() {
#ifdef FACETED
    vec4 base = vColor;
    vec3 n = vNormal;
#else
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#endif
    vec3 toCamera = uCameraPosition - vWorld;
    float distance = length(toCamera);
    vec3 v = toCamera / max(distance, 1e-4);
#ifdef CAUSTICS_AT_CORNERS
    float caustic = vCaustic;
#else
    float caustic = causticLight(vWorld);
#endif
    float specular = specularOf(n, halfwayTo(v));
    vec3 color = underwaterLight(base.rgb, n, specular, sunlight(vWorld.y), caustic, vEmission, uTransparent);
    float alpha = 1.0;
    if (uTransparent) {
        // Glass and bubbles: faint face on, stronger at grazing angles, so edges read.
        float grazing = 1.0 - abs(dot(n, v));
        float fresnel = grazing * grazing * grazing;
        alpha = clamp(base.a + (1.0 - base.a) * fresnel * 0.35 + specular, 0.0, 1.0);
    }
    fragColor = vec4(applyFog(color, distance), alpha);
}
)";

// Opaque faceted meshes of triangles small beside the caustics' ripples (the crowds' fish), lit once
// per triangle: its last corner carries its normal and colour (faceted_mesh.h), and the light but for
// the caustics is worked out there, with the view, the sunlight by depth and the sun's highlight of
// that corner, which change little across a small triangle. The caustics and the fog are worked out
// at every corner; a pixel only mixes them in. The vertex shader goes after lightGlsl and instanceGlsl.
inline constexpr const char* litFacetVertex = CW_FOG_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
flat out vec3 vLit;         // the triangle's colour in the light, but for the caustics
flat out vec3 vPerCaustic;  // what a unit of the caustics' light adds to it
out float vCaustic;
out float vFog;
void main() {
    readInstance();
    vec4 world = toWorld(aPosition);
    vec3 toCamera = uCameraPosition - world.xyz;
    float distance = length(toCamera);
    vec3 v = toCamera / max(distance, 1e-4);
    vec3 n = normalize(toWorldNormal(aNormal));
    if (dot(n, v) < 0.0) n = -n;
    vec3 base = aColor.rgb * iColor.rgb;
    float specular = specularOf(n, halfwayTo(v));
    float sun = sunlight(world.y);
    vLit = underwaterLight(base, n, specular, sun, 0.0, iMaterial.x, false);
    vPerCaustic = underwaterLight(base, n, specular, sun, 1.0, iMaterial.x, false) - vLit;
    vCaustic = causticLight(world.xyz);
    vFog = fogAmount(distance);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* litFacetFragment = R"(
flat in vec3 vLit;
flat in vec3 vPerCaustic;
in float vCaustic;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() { fragColor = vec4(mix(vLit + vPerCaustic * vCaustic, uFogColor, vFog), 1.0); }
)";

// Particles: camera-facing squares, per instance (position, size) and colour.
inline constexpr const char* particleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vec4 eye = uView * vec4(iPositionSize.xyz, 1.0);
    vDistance = length(eye.xyz);
    eye.xy += aCorner * iPositionSize.w;
    vUv = aCorner + 0.5;
    vColor = iColor;
    gl_Position = uProjection * eye;
}
)";

inline constexpr const char* particleFragment = CW_FOG_GLSL R"(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uTexture;
uniform bool uSoftDisc;  // no texture: a soft round blob
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uSoftDisc) {
        float r = length(vUv - 0.5) * 2.0;
        t = vec4(1.0, 1.0, 1.0, 1.0 - smoothstep(0.6, 1.0, r));
    }
    vec4 c = vColor * t;
    if (c.a <= 0.003) discard;
    fragColor = vec4(applyFog(c.rgb, vDistance), c.a);
}
)";

// Widgets: coloured, textured quads in screen pixels (origin bottom-left, y up).
inline constexpr const char* uiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* uiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

#undef CW_FOG_GLSL

}  // namespace cw::shaders
