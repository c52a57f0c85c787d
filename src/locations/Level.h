#pragma once

#include <vector>

#include "core/ResourceType.h"
#include "core/WorldType.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

// One hunting location as authored: which world it is, which witch kinds live there, how far from
// the population's centre they spawn and where the hero arrives. The navigation floor is authored in
// the level's own space; the location controller builds it where the copy stands.
class Level : public engine::Component {
public:
    ::WorldType WorldType = ::WorldType::Tutorial;
    // The first kind also gives the head-up display its witch icon.
    std::vector<ResourceType> WitcherSpawnTypes;
    float SpawnRange = 37.0f;
    engine::Node* SpawnPoint = nullptr;
    // Floor and obstacles in the level node's local space (translation only).
    engine::NavAreaGeometry NavigationGeometry;

    // The navigation geometry moved to where the level node stands in the world.
    engine::NavAreaGeometry WorldNavigationGeometry() const;
};
