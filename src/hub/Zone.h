#pragma once

#include <vector>

#include "core/ZoneType.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class BarEventZone;
class DependencyContainer;
class DottenRectangleZone;
class GameStorage;
class IPlayerEnviroment;
class PlayerStorage;
class PlayerZone;
class ResourcesStorage;

// One purchasable hub zone of a chain. Its content (cage, or pillar and guard) is active only when
// owned; its buy spot takes payments for the next zone of the chain.
class Zone : public engine::Component {
public:
    PlayerStorage* playerStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    ResourcesStorage* resourcesStorageSO = nullptr;
    GameStorage* gameStorageSO = nullptr;

    int ID = 0;
    ::ZoneType ZoneType = ::ZoneType::Cage;
    bool defaultPurchased = false;
    int Price = 100;
    engine::Node* container = nullptr;
    engine::Node* buyZone = nullptr;
    engine::Node* impassWall = nullptr;
    engine::Node* blockDoorCollider = nullptr;
    DottenRectangleZone* DottenRectangle = nullptr;
    BarEventZone* eventZone = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    // Appends unless already registered.
    void AddPlayerEnviroment(IPlayerEnviroment& enviroment);

    // Reads the record, shows what the chain allows and loads new content.
    void LoadData();
    // Visibility of content, buy spot, price rectangle and door collider.
    void CheckZones();

    PlayerZone* PlayerZoneData() const { return playerZoneData; }
    Zone* NextZone() const { return nextZone; }
    Zone* PrevZone() const { return prevZone; }
    const std::vector<IPlayerEnviroment*>& PlayerEnviroments() const { return playerEnviroments; }

private:
    // The buy spot fired: pay towards the next zone.
    void TriggerInteracted();
    void UpdateDottenZone();
    void PlayCoinShower(int pay);
    // Finds (or makes) this zone's record; a neighbour asks before it has loaded itself, so the chain
    // never reads a zone that has not looked up its record yet. Null without a player record.
    PlayerZone* ReadRecord();
    bool IsPurchased();

    PlayerZone* playerZoneData = nullptr;
    Zone* nextZone = nullptr;
    Zone* prevZone = nullptr;
    std::vector<IPlayerEnviroment*> playerEnviroments;
};
