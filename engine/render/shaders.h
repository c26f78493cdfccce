#pragma once
// GLSL sources of the renderer, without their #version line (see shader.h), valid as GLSL 3.30 core
// and as GLSL ES 3.00.
namespace cw::shaders {

// Shared by the mesh and particle fragment shaders: exponential depth fog toward the water colour.
#define CW_FOG_GLSL                                                                                        \
    "uniform vec3 uFogColor;\n"                                                                            \
    "uniform float uFogDensity;\n"                                                                         \
    "vec3 applyFog(vec3 color, float distance) {\n"                                                        \
    "    float f = 1.0 - exp(-distance * uFogDensity);\n"                                                  \
    "    return mix(color, uFogColor, clamp(f, 0.0, 1.0));\n"                                              \
    "}\n"

// Shared by the mesh and picture shaders (put before them): the light under water.
inline constexpr const char* lightGlsl = R"(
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
float caustics(vec3 world, float t) {
    vec2 p = world.xz * 0.45;
    return causticLayer(p, t) + causticLayer(p * 1.37 + vec2(4.1, 1.7), -t * 0.8);
}

float power40(float x) {
    float x5 = x * x;
    x5 *= x5 * x;
    float x10 = x5 * x5;
    float x20 = x10 * x10;
    return x20 * x20;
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
)";

// Meshes, drawn instanced: per instance a model matrix, a colour and (emission, -, -, -). Both shaders
// go after lightGlsl, the vertex shader after instanceGlsl too.
// With FACETED defined (see faceted_mesh.h) the mesh has no normals and one colour per triangle, read
// from its last corner; the fragment shader takes the triangle's own plane as the normal. Faceted
// meshes are drawn untextured (a textured one is drawn as it was made, see gpu_cache.h).
// With CAUSTICS_AT_CORNERS defined as well, the caustics are worked out at the corners, for meshes
// whose triangles are small beside the caustics' ripples (and faint transparent surfaces).
inline constexpr const char* facetedDefine = "#define FACETED 1\n";
inline constexpr const char* causticsAtCornersDefine = "#define FACETED 1\n#define CAUSTICS_AT_CORNERS 1\n";

inline constexpr const char* meshVertex = R"(
layout(location = 0) in vec3 aPosition;
#ifndef FACETED
layout(location = 1) in vec3 aNormal;
#endif
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
out vec3 vWorld;
#ifdef FACETED
flat out vec4 vColor;
#else
out vec3 vNormal;
out vec4 vColor;
#endif
out vec2 vUv;
flat out float vEmission;
#ifdef CAUSTICS_AT_CORNERS
uniform float uWaterLevel;
uniform float uCausticStrength;
uniform float uTime;
out float vCaustic;  // the caustics' light on a surface facing up
#endif
void main() {
    readInstance();
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#ifndef FACETED
    // The inverse transpose of rotation x scale is the matrix divided by the squared axis scales.
    vec3 s2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-10)));
#endif
    vWorld = world.xyz;
#ifdef CAUSTICS_AT_CORNERS
    vCaustic = world.y < uWaterLevel ? caustics(world.xyz, uTime) * uCausticStrength : 0.0;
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
uniform vec3 uLightDirection;   // the way the light travels, unit length
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uWaterLevel;      // world y of the water surface
uniform float uCausticStrength;
uniform float uTime;            // seconds, animates the caustics
uniform bool uTransparent;
out vec4 fragColor;

// The unit normal on the side the viewer sees (transparent surfaces are seen from both sides).
vec3 surfaceNormal(vec3 toViewer) {
#ifdef FACETED
    // The triangle's plane, from how the world position changes from pixel to pixel.
    vec3 n = cross(dFdx(vWorld), dFdy(vWorld));
    n *= inversesqrt(max(dot(n, n), 1e-30));
    return dot(n, toViewer) < 0.0 ? -n : n;
#else
    vec3 n = normalize(vNormal);
    return gl_FrontFacing ? n : -n;
#endif
}

void main() {
#ifdef FACETED
    vec4 base = vColor;
#else
    vec4 base = vColor * texture(uTexture, vUv);
#endif
    vec3 toCamera = uCameraPosition - vWorld;
    float distance = length(toCamera);
    vec3 v = toCamera / max(distance, 1e-4);
    vec3 n = surfaceNormal(toCamera);
    vec3 l = -uLightDirection;
    // Sunlight fades with depth below the surface.
    float depth = max(uWaterLevel - vWorld.y, 0.0);
    float sun = exp(-depth * 0.012);
    // Transparent surfaces are thin (glass, a film of dirt on it, bubbles): light falling on the far
    // side shows through, so they are lit alike from both sides.
    float diffuse = uTransparent ? abs(dot(n, l)) : max(dot(n, l), 0.0);
    float facingUp = clamp(n.y, 0.0, 1.0);
#ifdef CAUSTICS_AT_CORNERS
    float caustic = vCaustic * facingUp;
#else
    float caustic = vWorld.y < uWaterLevel ? caustics(vWorld, uTime) * facingUp * uCausticStrength : 0.0;
#endif
    vec3 h = normalize(l + v);
    float specular = power40(max(dot(n, h), 0.0)) * 0.35;
    vec3 lit = base.rgb * (uAmbient + uLightColor * sun * (diffuse + caustic)) + uLightColor * specular * sun;
    vec3 color = mix(lit, base.rgb, clamp(vEmission, 0.0, 1.0));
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
