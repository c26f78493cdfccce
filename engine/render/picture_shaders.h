#pragma once
// GLSL of the mesh pictures (mesh_pictures.h), without their #version line (see shader.h), valid as
// GLSL 3.30 core and as GLSL ES 3.00. Each goes after the view grid's #define lines
// (MeshPictures::gridDefines()); the picture shaders also after shaders::lightGlsl.
namespace cw::shaders {

// Making a picture: a mesh (with FACETED defined, a faceted one, its normals read flat, see
// faceted_mesh.h) seen by one view's camera, in its own axes. Writes its colour and its normal (own
// axes, 0.5 + n / 2), with a coverage of 1 in both alphas; the rest of the picture stays clear (0), so
// the pictures and their smaller levels hold colours and normals multiplied by coverage.
inline constexpr const char* pictureBakeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
#ifdef FACETED
flat out vec3 vNormal;
flat out vec4 vColor;
#else
out vec3 vNormal;
out vec4 vColor;
#endif
void main() {
    vNormal = aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* pictureBakeFragment = R"(
#ifdef FACETED
flat in vec3 vNormal;
flat in vec4 vColor;
#else
in vec3 vNormal;
in vec4 vColor;
#endif
uniform vec3 uToCamera;  // the view's direction toward its camera, the mesh's axes
layout(location = 0) out vec4 colour;
layout(location = 1) out vec4 normal;
void main() {
    vec3 n = normalize(vNormal);
#ifdef FACETED
    if (dot(n, uToCamera) < 0.0) n = -n;
#endif
    colour = vec4(vColor.rgb, 1.0);
    normal = vec4(n * 0.5 + 0.5, 1.0);
}
)";

// Drawing pictures, instanced: per instance the mesh's model matrix, a colour and (emission, picture
// slot, -, -), as for meshes. Each instance is a rectangle at the centre of the mesh's bounding sphere,
// facing the view of the grid nearest to the camera's direction (in the mesh's axes), showing that
// view's picture; a camera on the mesh's left (-x) side sees the right side's picture mirrored. The
// rectangle is the part of the view's square that the mesh's bounding box covers as seen from that
// view, widened by PICTURE_BLEED screen pixels for what the smaller levels spread beyond its edge: a
// long fish seen from the side fills far more of it than of the square, and a software rasteriser
// pays for every pixel drawn, discarded or not. Light, caustics and fog are those of the mesh shader,
// from the picture's normals; the water's effects that change little across a fish (sunlight by
// depth, caustics, fog) are worked out at the corners. Goes after instanceGlsl (shaders.h).
inline constexpr const char* pictureVertex = R"(
layout(location = 0) in vec2 aCorner;  // -1 to 1 on both axes
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uSpheres[PICTURE_SLOTS];  // per slot: the mesh's bounding sphere (centre, radius), own axes
uniform vec3 uBoxes[PICTURE_SLOTS];    // per slot: the half size of its bounding box about that centre
uniform float uPixelsPerUnit;          // on screen, the pixels of one unit at a distance of one
uniform float uFogDensity;
out vec3 vUv;            // picture coordinates and slot
flat out mat3 vTurn;     // the picture's normals (the mesh's axes) to world axes
flat out vec4 vColor;
flat out float vEmission;
out vec3 vToCamera;
out float vSun;
out float vCaustic;
out float vFog;

void main() {
    readInstance();
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 sphere = uSpheres[int(iMaterial.y + 0.5)];
    vec3 centre = (model * vec4(sphere.xyz, 1.0)).xyz;
    vec3 scale = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
    mat3 turn = mat3(iModel0.xyz / scale.x, iModel1.xyz / scale.y, iModel2.xyz / scale.z);
    float radius = sphere.w * max(scale.x, max(scale.y, scale.z)) * PICTURE_MARGIN;

    // The view nearest to the camera's direction; the left side is the right side mirrored.
    vec3 d = normalize(transpose(turn) * (uCameraPosition - centre));
    float azimuth = atan(d.x, d.z);
    float side = azimuth < 0.0 ? -1.0 : 1.0;
    float a = min(floor(abs(azimuth) / VIEW_STEP + 0.5), float(AZIMUTHS - 1));
    float e = clamp(floor(asin(clamp(d.y, -1.0, 1.0)) / VIEW_STEP + 0.5) + float(ELEVATIONS / 2), 0.0,
                    float(ELEVATIONS - 1));
    float phi = a * VIEW_STEP, theta = (e - float(ELEVATIONS / 2)) * VIEW_STEP;
    vec3 look = -vec3(sin(phi) * cos(theta), sin(theta), cos(phi) * cos(theta));
    vec3 right = normalize(cross(vec3(0.0, 1.0, 0.0), look));
    vec3 up = cross(look, right);
    vec3 mirror = vec3(side, 1.0, 1.0);
    // The box seen along the view spans this much of the square either way of its centre.
    vec3 box = uBoxes[int(iMaterial.y + 0.5)];
    float bleed = PICTURE_BLEED * length(uCameraPosition - centre) / uPixelsPerUnit;
    vec2 extent = min(vec2(dot(abs(right), box), dot(abs(up), box)) / (sphere.w * PICTURE_MARGIN) + bleed / radius,
                      vec2(1.0));
    vec2 corner = aCorner * extent;
    vec3 world = centre + radius * (turn * (mirror * (corner.x * right + corner.y * up)));

    vUv = vec3((vec2(a, e) + corner * 0.5 + 0.5) / vec2(AZIMUTHS, ELEVATIONS), iMaterial.y);
    vTurn = turn * mat3(side, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0);
    vColor = iColor;
    vEmission = iMaterial.x;
    vToCamera = uCameraPosition - world;
    vSun = sunlight(world.y);
    vCaustic = causticLight(world);
    vFog = clamp(1.0 - exp(-length(vToCamera) * uFogDensity), 0.0, 1.0);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* pictureFragment = R"(
in vec3 vUv;
flat in mat3 vTurn;
flat in vec4 vColor;
flat in float vEmission;
in vec3 vToCamera;
in float vSun;
in float vCaustic;
in float vFog;
uniform mediump sampler2DArray uColours;
uniform mediump sampler2DArray uNormals;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 colour = texture(uColours, vUv);
    if (colour.a < 0.35) discard;  // below a half, so that fins a texel thin stay
    // Both pictures hold their values multiplied by coverage.
    vec3 base = colour.rgb / colour.a * vColor.rgb;
    vec3 n = normalize(vTurn * (texture(uNormals, vUv).xyz / colour.a * 2.0 - 1.0));
    float specular = specularOf(n, halfwayTo(normalize(vToCamera)));
    vec3 color = underwaterLight(base, n, specular, vSun, vCaustic, vEmission, false);
    fragColor = vec4(mix(color, uFogColor, vFog), 1.0);
}
)";

}  // namespace cw::shaders
