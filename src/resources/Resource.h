#pragma once

#include "core/ResourceType.h"
#include "engine/scene/Scene.h"

namespace engine {
class Sprite;
}

// How one resource type looks and shows in the world.
class Resource {
public:
    ::ResourceType ResourceType = ::ResourceType::Coin;
    // Shown as bodies on the hero's back.
    bool FitsInBackpack = true;
    const engine::Sprite* Icon = nullptr;
    // The flying copy (a node with a ResourceMover).
    engine::Template ResourceMoverTemplate;
    // The body on the hero's back (a node with a ResourceBody).
    engine::Template ResourceBodyTemplate;
    // The pickup on the ground (a node with a PickUpResource).
    engine::Template PickUpResourceTemplate;
};
