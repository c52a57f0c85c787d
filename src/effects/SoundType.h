#pragma once

#include <cstdint>

// What a sound is for. Everything but the melody obeys the sound-effects switch.
enum class SoundType : std::int32_t {
    None = 0,
    ButtonClick = 1,
    MainMelody = 2,
    HarpoonThrow = 3,
    HarpoonHit = 4,
    WitchHooked = 5,
    BackpackLand = 6,
    CageLand = 7,
    Refused = 8,  // "FULL", "NO MONEY", "A torch is required"
    TorchLit = 9,
    PillarBurning = 10,
    CrowdCheer = 11,
    CoinPickUp = 12,
    UpgradeBought = 13,
    ZoneBought = 14,
    LevelCleared = 15,
};
