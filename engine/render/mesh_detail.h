#pragma once
// Level of detail: a mesh may come with coarser stand-ins that the renderer draws instead while the
// mesh is small on screen. A stand-in is the mesh stored under the mesh's path followed by its suffix
// ("mesh/fish1" -> "mesh/fish1@far"); it keeps the mesh's place, size and colours. The choice is made
// per object and frame from the radius of the full mesh's bounding sphere on the screen, in pixels:
// the coarsest stand-in whose `belowPixels` that radius is under, among those the mesh has.
#include <array>
#include <string>
#include <string_view>

namespace cw {

struct StandIn {
    std::string_view suffix;
    float belowPixels;
};

// From the finest to the coarsest.
inline constexpr std::array<StandIn, 1> standIns{{{"@far", 64.0f}}};

// Smaller than this on screen (the same measure), a mesh with stand-ins is drawn as a picture of itself
// when it is opaque and untextured (scene_pass.h, mesh_pictures.h); until its pictures are made, as its
// coarsest stand-in.
inline constexpr float picturesBelowPixels = 32.0f;

inline std::string standInPath(std::string_view path, const StandIn& standIn) {
    return std::string(path).append(standIn.suffix);
}

}  // namespace cw
