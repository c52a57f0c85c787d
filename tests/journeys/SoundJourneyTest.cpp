// A whole game played by the autopilot asks for a sound at every moment a player expects one.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "effects/SoundManager.h"
#include "journeys/HuntJourney.h"

namespace {

// A set keeps one entry however often a sound repeats, so the test asks whether a type was
// requested, not how often. Continuous takes the predicate its event passes but never calls it.
struct Ears {
    std::set<SoundType> heard;
    void Once(SoundType type) { heard.insert(type); }
    void Continuous(SoundType type, std::function<bool()>) { heard.insert(type); }
};

using SoundJourney = HuntJourney;

TEST_F(SoundJourney, EveryActionOfTheLoopRequestsItsSound) {
    Open(true);
    Ears ears;
    // Listening starts before the wait for play, so requests made ahead of the pilot's first move
    // count too.
    SoundManager::PlaySomeSoundOnce.Add(&ears, &Ears::Once);
    SoundManager::PlaySomeSoundContinuous.Add(&ears, &Ears::Continuous);
    const std::set<SoundType> expected = {
        SoundType::MainMelody,   SoundType::ButtonClick,   SoundType::HarpoonThrow,  SoundType::HarpoonHit,
        SoundType::WitchHooked,  SoundType::BackpackLand,  SoundType::CageLand,      SoundType::TorchLit,
        SoundType::PillarBurning, SoundType::CrowdCheer,   SoundType::CoinPickUp,    SoundType::UpgradeBought,
        SoundType::ZoneBought,   SoundType::LevelCleared,
    };
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    StartPilot();
    // The result is dropped on purpose: on a timeout the loop below names each missing sound.
    RunUntil(
        [&] {
            for (SoundType type : expected) {
                if (!ears.heard.count(type)) return false;
            }
            return true;
        },
        900.0);
    for (SoundType type : expected)
        EXPECT_TRUE(ears.heard.count(type)) << "never requested: " << static_cast<int>(type);
    // The events are static while ears is a local, so its handlers come off before it goes.
    SoundManager::PlaySomeSoundOnce.Remove(&ears, &Ears::Once);
    SoundManager::PlaySomeSoundContinuous.Remove(&ears, &Ears::Continuous);
}

}  // namespace
