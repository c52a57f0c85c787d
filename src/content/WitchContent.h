#pragma once

#include "core/ResourceType.h"

namespace engine {
class Node;
}
class DependencyContainer;
class GameAssets;
class WitchesStorage;

// The four witch kinds as low-poly models: each its own robe colour and head (antlers, horns, a tall
// hat, ears and snout), built for the hunting locations (with health bar, badge, awareness and the
// object they throw) and for the hub.
class WitchContent {
public:
    static constexpr float kAgentRadius = 0.45f;
    // In the hub witches stand close together in their cages and walk out between each other.
    static constexpr float kHubAgentRadius = 0.3f;
    static constexpr float kColliderRadius = 0.5f;
    static constexpr float kColliderHeight = 1.9f;

    // Fills both template lists for the four kinds.
    static void Fill(WitchesStorage& storage, GameAssets& assets);

    // The model alone (body, head, arms, kind's head piece) under `parent`.
    static void BuildModel(engine::Node& parent, ResourceType kind);
};
