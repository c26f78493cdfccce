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
inline constexpr std::array<StandIn, 2> standIns{{{"@far", 24.0f}, {"@tiny", 8.0f}}};

inline std::string standInPath(std::string_view path, const StandIn& standIn) {
    return std::string(path).append(standIn.suffix);
}

}  // namespace cw
