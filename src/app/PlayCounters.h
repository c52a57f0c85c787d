#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "core/PlayerPropertyType.h"

#include "core/ResourceType.h"
#include "effects/ParticleType.h"

class Harpoon;
class PlayerStorage;
namespace engine {
class Node;
}

// Counts what one game did from the game's own announcements: harpoon throws that ended, hits on
// witches, torches taken, burnings lit (by the hero or the fire staff) and completed, and the coins
// they threw out, and the property levels bought in the shop. The counts stay readable after the game has
// ended.
class PlayCounters {
public:
    // Listens to the hero's harpoon and to the pillars below `hub` (either may be null: no shots, or
    // no lightings, are counted).
    PlayCounters(Harpoon* harpoon, const PlayerStorage& playerStorage, const engine::Node* hub = nullptr);
    PlayCounters(const PlayCounters&) = delete;
    PlayCounters& operator=(const PlayCounters&) = delete;

    int Shots() const { return shots; }
    int Hits() const { return hits; }
    // Burnings completed on any pillar since the player record was loaded.
    int BurningsCompleted() const;
    // Coins that burnings threw onto the ground.
    int CoinsPaidOut() const { return coinsPaidOut; }
    // Torches the hero took at the torch place since the player record was loaded.
    int TorchesTaken() const;
    // Burnings started by the hero's torch and by the fire staff's.
    int BurningsLitByHero() const { return burningsLitByHero; }
    int BurningsLitByStaff() const { return burningsLitByStaff; }
    // Levels of the property bought in the shop in this game.
    int UpgradesBought(PlayerPropertyType type) const;

private:
    void ParticlePlayed(glm::vec3 position, ParticleType type);
    void PlayerLoaded();
    void PropertyUpgraded(PlayerPropertyType type);
    void PickUpCreated(glm::vec3 position, glm::vec3 rotation, ResourceType type, int reward);
    int BurningsSaved() const;
    int TorchesSaved() const;

    const PlayerStorage& playerStorage;
    int burningsAtLoad = 0;
    int torchesAtLoad = 0;
    int coinsPaidOut = 0;
    int burningsLitByHero = 0;
    int burningsLitByStaff = 0;
    std::array<int, 4> upgradesBought{};

    int shots = 0;
    int hits = 0;
};
