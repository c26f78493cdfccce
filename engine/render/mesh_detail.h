#pragma once
// Level of detail: a mesh may come with a coarser stand-in that the renderer draws instead while the
// mesh is small on screen. The stand-in is the mesh stored under the mesh's path followed by
// `coarseMeshSuffix` ("mesh/fish1" -> "mesh/fish1@far"); it keeps the mesh's place, size and colours.
// The choice is made per object and frame from the radius of the full mesh's bounding sphere on the
// screen, in pixels.
#include <string>
#include <string_view>

namespace cw {

inline constexpr std::string_view coarseMeshSuffix = "@far";

// Below this on-screen radius the stand-in is drawn.
inline constexpr float coarseBelowPixels = 24.0f;

inline std::string coarseMeshPath(std::string_view path) {
    return std::string(path).append(coarseMeshSuffix);
}

}  // namespace cw
