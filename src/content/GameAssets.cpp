/*
 * Links the storages to one another by address and then fills them with their authored content.
 */
#include "content/GameAssets.h"

#include "content/GameStorageContent.h"
#include "content/LevelContent.h"
#include "content/ResourceContent.h"
#include "content/WitchContent.h"

GameAssets::GameAssets(std::unique_ptr<engine::PrefStore> store, const engine::Clock& clock)
    : prefs(std::move(store)) {
    playerStorage.gameStorageSO = &gameStorage;
    playerStorage.dependencyContainerSO = &dependencyContainer;
    playerStorage.prefStore = prefs.get();
    // Only the address is kept, so the caller's clock must outlive this object.
    playerStorage.clock = &clock;
    GameStorageContent::Fill(gameStorage, playerStorage);
    ResourceContent::Fill(resourcesStorage);
    LevelContent::Fill(levelStorage, &playerStorage, &gameStorage);
    // Last, because it receives the whole object, by now wired.
    WitchContent::Fill(witchesStorage, *this);
}
