#pragma once

#include <vector>

#include "core/WorldType.h"
#include "engine/scene/Scene.h"

// The catalogue of level templates. Each entry names the world its template builds, so a level can
// be chosen without building it.
class LevelStorage {
public:
    struct LevelTemplate {
        ::WorldType WorldType = ::WorldType::Tutorial;
        // Builds the level under a fresh node; the node must end up with a Level component.
        engine::Template build;
    };

    std::vector<LevelTemplate> levels;

    // The first template of that world; null when none is authored.
    const LevelTemplate* GetLevelByType(::WorldType worldType) const;
};
