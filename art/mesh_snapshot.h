#pragma once
// A small software rasteriser that draws a mesh into a picture: orthographic, its vertex colours lit
// by one soft light, 2x supersampled and laid over what the picture already holds. It makes the
// pictures that show a model (goods pictures, icons, the promotional picture) from the model itself,
// and lets developers look at meshes without the GL renderer.
#include "engine/core/assets.h"

namespace cw::art {

struct SnapshotView {
    Vec3 eulerDegrees{0.0f};  // turns the model (the game's Euler order); the view looks along +z
    Vec2 centre{0.0f};        // picture position of the model's bounding-box centre, pixels
    float size = 64.0f;       // pixels taken by the larger side of the turned model's bounding box
    Vec3 light{-0.4f, 0.7f, -0.6f};  // direction toward the light, view axes (x right, y up, z away)
};

void drawMeshSnapshot(ImageData& image, const MeshData& mesh, const SnapshotView& view);

}  // namespace cw::art
