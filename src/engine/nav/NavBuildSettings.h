#pragma once

namespace engine {

// Recast settings shared by every area: the agent size the mesh is carved for and the voxel size.
struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int maxAgentsPerArea = 128;  // a crowd's first capacity; a full crowd doubles

    bool operator==(const NavBuildSettings&) const = default;
};

}  // namespace engine
