#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// What a navigation build yields: one Detour tile and its bounds, or why there is none. Plain bytes,
// so a build can run on any thread and be handed to a mesh later.
struct NavMeshData {
    std::vector<unsigned char> tile;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    std::string error;  // empty when the tile was built

    bool Built() const { return error.empty() && !tile.empty(); }
};

}  // namespace engine
