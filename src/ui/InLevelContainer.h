#pragma once

#include "engine/events/Hook.h"
#include "engine/scene/Component.h"

class DependencyContainer;
class GameStorage;
class ResourcesStorage;
namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

// The witch counter of a hunting location: a bar of the witches still active against the level's
// total, the count as text and the icon of the location's witch kind.
class InLevelContainer : public engine::Component {
public:
    // Raised when a witch is caught (her destruction).
    static inline engine::Hook<> UpdateWitcherCounterAction;

    static constexpr float kSliderSeconds = 0.3f;

    DependencyContainer* dependencyContainerSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    ResourcesStorage* resourcesStorageSO = nullptr;
    engine::Slider* witchersCountSlider = nullptr;
    engine::Text* countWitchText = nullptr;
    engine::Image* witchersIcon = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateWitcherCounter();

private:
    bool reportedNoWitchKind = false;
};
