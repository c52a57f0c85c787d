#pragma once

#include "engine/events/Hook.h"
#include "engine/scene/Component.h"

class GameStorage;
class HealthBar;

// A witch's health, shown on her bar.
class PlayerStats : public engine::Component {
public:
    // On her body, where the harpoon struck, below her health bar; floating numbers draw over
    // models and badges, so it reads at once there.
    static constexpr float kHitPointHeight = 1.5f;

    GameStorage* gameStorageSO = nullptr;
    int maxHealth = 3;
    HealthBar* healthBar = nullptr;
    engine::Hook<> OnDamagedAction;
    engine::Hook<> OnKilledAction;

    int Health() const { return health; }
    int MaxHealth() const { return maxHealth; }

    void Prepare(int max);
    // Health falls by `d` and stops at 0; the floating number shows the full damage.
    void Damage(int d);

private:
    int health = 3;
};
