/*
 * Connects component callbacks and static hooks to the game's start, music, frame rate and saving.
 * OnEnable subscribes the handlers, Start raises GameStartAction, and OnDisable removes the same
 * handlers before saving. Several callbacks lead to Save, so one shutdown can write the player
 * more than once.
 */
#include "core/GameManager.h"

#include "core/DependencyContainer.h"
#include "effects/SoundManager.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "persistence/PlayerStorage.h"

void GameManager::OnEnable() {
    // The container is shared for the whole run, so a flag left set by earlier play is cleared
    // here.
    dependencyContainerSO->InGame = false;
    LevelStartAction.Add(this, &GameManager::StartLevel);
    PlayerLoadedAction.Add(this, &GameManager::PlayMusic);
    GetScene().Tweens().SetCapacity(kTweenCapacity, kSequenceCapacity);
}

void GameManager::Start() { GameStartAction.Raise(); }

void GameManager::OnDisable() {
    LevelStartAction.Remove(this, &GameManager::StartLevel);
    PlayerLoadedAction.Remove(this, &GameManager::PlayMusic);
    Save();
}

void GameManager::OnDestroy() { Save(); }

void GameManager::OnApplicationQuit() { Save(); }

void GameManager::OnApplicationPause(bool paused) {
    // Resuming also arrives here, with paused false, and needs no save.
    if (paused) Save();
}

void GameManager::PlayMusic() {
    SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelody, [] { return true; });
}

void GameManager::StartLevel() {
    engine::ApplicationSettings& app = GetScene().Application();
    app.targetFrameRate = 60;
    app.vSyncCount = 0;
}

void GameManager::Save() { playerStorageSO->SavePlayer(); }
