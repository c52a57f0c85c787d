#pragma once

#include <glm/vec3.hpp>

#include "effects/ParticleType.h"

class Harpoon;

// Counts what the hunt did in one game from the game's own announcements: harpoon throws that
// ended and hits on witches. The counts stay readable after the game has ended.
class PlayCounters {
public:
    // Listens to the hero's harpoon (may be null: no shots are counted).
    explicit PlayCounters(Harpoon* harpoon);
    PlayCounters(const PlayCounters&) = delete;
    PlayCounters& operator=(const PlayCounters&) = delete;

    int Shots() const { return shots; }
    int Hits() const { return hits; }

private:
    void ParticlePlayed(glm::vec3 position, ParticleType type);

    int shots = 0;
    int hits = 0;
};
