/*
 * Shows how many witches are active against the level's total, as a sliding bar, a text and an
 * icon. The whole counter is recomputed from the storage and the controllers on enabling and on
 * each raise of the hook, so no count is kept here that could drift. Missing widgets or sources
 * are skipped, and a missing source counts as 0.
 */
#include "ui/InLevelContainer.h"

#include <algorithm>
#include <string>

#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "locations/Level.h"
#include "locations/LocationController.h"
#include "resources/ResourcesStorage.h"
#include "witches/WitchesController.h"

void InLevelContainer::OnEnable() {
    UpdateWitcherCounterAction.Add(this, &InLevelContainer::UpdateWitcherCounter);
    // Raises that came while the component was disabled were missed, so the counter is refreshed
    // at once.
    UpdateWitcherCounter();
}

void InLevelContainer::OnDisable() {
    UpdateWitcherCounterAction.Remove(this, &InLevelContainer::UpdateWitcherCounter);
}

void InLevelContainer::UpdateWitcherCounter() {
    const int total = gameStorageSO != nullptr
                          ? gameStorageSO->GameParameters().Balance.GetWitchersCountByCurrencyLevel()
                          : 0;
    const WitchesController* witches =
        dependencyContainerSO != nullptr ? dependencyContainerSO->WitchesController : nullptr;
    const int active = witches != nullptr ? witches->Count() : 0;

    if (witchersCountSlider != nullptr) {
        // With 3 active of 12 the share is 0.25; 15 of 12 is clamped to 1 while the text still
        // reads 15/12. A total of 0 gives an empty bar instead of a division by zero.
        const float share =
            total != 0 ? std::clamp(static_cast<float>(active) / static_cast<float>(total), 0.0f, 1.0f)
                       : 0.0f;
        engine::TweenEngine& tweens = GetScene().Tweens();
        // The earlier slide is killed so that two do not write the slider at once.
        tweens.KillTarget(witchersCountSlider);
        tweens.SliderValue(*witchersCountSlider, share, kSliderSeconds);
    }
    if (countWitchText != nullptr)
        countWitchText->text = std::to_string(active) + "/" + std::to_string(total);

    const LocationController* locations =
        dependencyContainerSO != nullptr ? dependencyContainerSO->LocationController : nullptr;
    const Level* level = locations != nullptr ? locations->CurrencyLevel() : nullptr;
    if (witchersIcon == nullptr || resourcesStorageSO == nullptr || level == nullptr) return;
    if (level->WitcherSpawnTypes.empty()) {
        if (!reportedNoWitchKind)
            engine::Log::Warning(
                "InLevelContainer: the location lists no witch kind; the counter shows no icon");
        reportedNoWitchKind = true;
        return;
    }
    const Resource* resource = resourcesStorageSO->Resources.GetResource(level->WitcherSpawnTypes.front());
    if (resource != nullptr && resource->Icon != nullptr) witchersIcon->sprite = resource->Icon->Name();
}
