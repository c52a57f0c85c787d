#pragma once

#include <optional>
#include <vector>

#include "core/PlayerPropertyType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

class FirePersonal;
class GameStorage;
class HorizontalGrid;

// Hires the fire staff: as many as the fire-staff property's value, each on a free post of its grid
// with an avoidance priority of its own, when the player is loaded and when the property is
// upgraded. Staff are never dismissed; the pool only grows.
class FirePersonalController : public engine::Component {
public:
    GameStorage* gameStorageSO = nullptr;
    int poolSize = 3;
    engine::Template staffTemplate;
    HorizontalGrid* horizontalGrid = nullptr;
    // Avoidance priorities to hand out, one per member while they last.
    std::vector<int> priorityList{0, 1, 2, 3, 4, 5, 6};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Hires up to the property value.
    void LoadPersons();
    void UpgradeCount(PlayerPropertyType type);
    // The first member not hired; a new one when every member is.
    FirePersonal* GetFreePersona();
    FirePersonal* CreateFirePersona();
    // A random priority that no member created so far has; any of the list once every one is given;
    // none when the list is empty.
    std::optional<int> GetFreePriority();

    // Members hired.
    int Count() const;
    const std::vector<FirePersonal*>& FirePersonals() const { return firePersonals; }

private:
    std::vector<int> tempList;
    std::vector<FirePersonal*> firePersonals;
    bool warnedPosts = false;
    bool warnedPriorities = false;
};
