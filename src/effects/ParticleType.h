/*
 * Effect kinds by which ParticleController matches templates and pooled copies.
 */
#pragma once

enum class ParticleType {
    WitchHit = 0,
    WitchDestruct = 1,
    FireExplosition = 2,
    PlayerUpgrade = 3,
};
