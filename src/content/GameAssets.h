#pragma once

#include <memory>

#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "engine/prefs/PrefStore.h"
#include "locations/LevelStorage.h"
#include "persistence/PlayerStorage.h"
#include "resources/ResourcesStorage.h"
#include "witches/WitchesStorage.h"

namespace engine {
class Clock;
}

// The configuration assets of one game, made once and wired together: the registry, the balance,
// the player record holder, the resource catalogue and the preference store it saves into.
class GameAssets {
public:
    GameAssets(std::unique_ptr<engine::PrefStore> prefs, const engine::Clock& clock);
    GameAssets(const GameAssets&) = delete;
    GameAssets& operator=(const GameAssets&) = delete;

    DependencyContainer dependencyContainer;
    GameStorage gameStorage;
    PlayerStorage playerStorage;
    ResourcesStorage resourcesStorage;
    LevelStorage levelStorage;
    WitchesStorage witchesStorage;

    engine::PrefStore& Prefs() { return *prefs; }

private:
    std::unique_ptr<engine::PrefStore> prefs;
};
