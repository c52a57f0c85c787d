#pragma once

#include "core/ResourceType.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

// The model of one carried unit on the hero's back; parked under its pool while unused.
class ResourceBody : public engine::Component {
public:
    ::ResourceType ResourceType = ::ResourceType::Coin;

    bool IsBusy() const { return isBusy; }

    void Awake() override;
    void Config();
    void Reserve();

private:
    bool isBusy = false;
    engine::Node* saveParent = nullptr;
};
