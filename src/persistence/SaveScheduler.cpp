/*
 * Decides after each frame whether the player record should be saved now. AfterFrame boils
 * progress down to one number through Milestones and saves when that number differs from the
 * previous frame's or when enough time has built up. If the store still holds unsaved changes
 * afterwards, a notice is raised over the hero.
 */
#include "persistence/SaveScheduler.h"

#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "effects/HitPointController.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Node.h"
#include "hero/PlayerController.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerStorage.h"

bool SaveScheduler::AfterFrame(float dt) {
    // Without a record neither the timer nor the remembered sum moves.
    if (!storage.ConcretePlayerData) return false;
    const std::int64_t milestones = Milestones(*storage.ConcretePlayerData);
    sinceSave += dt;
    // The record's first frame is where it was loaded; nothing new to keep yet.
    const bool reached = lastMilestones && milestones != *lastMilestones;
    // Remembered before the early return, so one purchase triggers one save and not one on each
    // later frame.
    lastMilestones = milestones;
    if (!reached && sinceSave < kIntervalSeconds) return false;
    // Any save restarts the interval: after a purchase at 12 seconds, the next timed save is due
    // 30 seconds from then. A failed save waits for the next milestone or interval too, instead of
    // retrying every frame.
    sinceSave = 0.0;
    storage.SaveDuringPlay();
    const bool failed = storage.prefStore != nullptr && storage.prefStore->HasUnsavedChanges();
    if (failed && !noticeShown) ShowNotSavedNotice();
    // Told again only after saving has worked in between.
    noticeShown = failed;
    return true;
}

void SaveScheduler::ShowNotSavedNotice() {
    // The log says why; the player, who does not read it, learns that progress is at risk.
    const DependencyContainer* registry = storage.dependencyContainerSO;
    // Without a hero the notice appears at this height above the world origin.
    glm::vec3 where(0.0f, kNoticeHeight, 0.0f);
    if (registry != nullptr && registry->PlayerController != nullptr)
        where += registry->PlayerController->GetNode().Position();
    const engine::Color warning = storage.gameStorageSO != nullptr
                                      ? storage.gameStorageSO->GameParameters().ColorWarrning
                                      : engine::Color::Red();
    HitPointController::PlayHitPointStringAction.Raise(where, std::string(kNotSavedText), warning, nullptr,
                                                       1.0f);
}

// Only a difference between two frames matters, not the value: at level 2 with 3 zones bought, 4
// burnings and property levels adding up to 5 the sum is 14, and one more zone makes it 15.
std::int64_t SaveScheduler::Milestones(const PlayerData& data) {
    const PlayerWorld& world = data.PlayerWorld;
    std::int64_t sum = world.PlayerLevel.WorldLevel;
    for (const PlayerZone& zone : world.PlayerZones())
        sum += zone.Purchased ? 1 : 0;
    for (const PlayerFire& fire : world.PlayerFires())
        sum += fire.TotalPlaced;
    for (const PlayerPropertyValue& value : data.PlayerPropertiesValues.PlayerPropertyValues())
        sum += value.Level;
    return sum;
}
