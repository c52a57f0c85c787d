/*
 * Applies damage to a health count and passes the result to the floating number, the listeners and
 * the bar.
 */
#include "witches/PlayerStats.h"

#include "core/GameStorage.h"
#include "effects/HitPointController.h"
#include "engine/scene/Node.h"
#include "witches/HealthBar.h"

void PlayerStats::Prepare(int max) {
    maxHealth = max;
    health = max;
    if (healthBar != nullptr) healthBar->SetHealth(max, max);
}

void PlayerStats::Damage(int d) {
    health -= d;
    const engine::Color warning =
        gameStorageSO != nullptr ? gameStorageSO->GameParameters().ColorWarrning : engine::Color::Red();
    HitPointController::PlayHitPointAction.Raise(
        GetNode().Position() + glm::vec3(0.0f, kHitPointHeight, 0.0f), -d, warning, nullptr, 1.0f);
    // Clamped before the event, so listeners read 0: health 1 with damage 3 gives -2, then 0,
    // while the number shows -3.
    if (health <= 0) {
        health = 0;
        OnKilledAction.Raise();
    } else {
        OnDamagedAction.Raise();
    }
    if (healthBar != nullptr) healthBar->SetHealth(health, maxHealth);
}
