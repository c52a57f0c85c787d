#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "upgrades/ShopTargetSet.h"

class DependencyContainer;
class GameStorage;
class PlayerStorage;
namespace engine {
class Node;
}

// An arrow over the upgrade station, shown after the tutorial while the player can buy the next
// level of one of its goals. A goal leaves the list for good once its level is reached.
class ArrowTargetPayPropery : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    std::vector<ShopTargetSet> shopTargetSets;
    engine::Node* arrowTransform = nullptr;
    int targetPrice = 0;
    ShopTargetSet targetSet;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdatePlayerInventory();
    // Whether a goal's next level can be bought now; drops the goals already reached on the way.
    bool CanTargetBuy();

private:
    bool IsTutorialCompleted() const;
};
