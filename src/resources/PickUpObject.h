#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Node;
class SphereCollider;
}  // namespace engine
class PlayerStorage;

// Something lying on the ground that the hero collects by walking into it (tag "PickUp", with a
// sphere trigger). The base only disappears; kinds of pickups say what collecting gives.
class PickUpObject : public engine::Component {
public:
    PlayerStorage* playerStorageSO = nullptr;
    bool canPickUp = true;

    engine::SphereCollider* Trigger() const { return trigger; }

    void Awake() override;
    virtual void Config() {}
    // `pointPickUp`: where what it gives flies to (the hero's backpack).
    virtual void PickUp(engine::Node& pointPickUp);

private:
    engine::SphereCollider* trigger = nullptr;
};
