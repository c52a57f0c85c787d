#pragma once

#include "engine/events/Hook.h"
#include "engine/scene/Component.h"

class DependencyContainer;
class PlayerStorage;

// Starts the game, saves the player whenever the application may close, fixes the frame rate once
// play begins and starts the music once the player record is loaded.
class GameManager : public engine::Component {
public:
    PlayerStorage* playerStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;

    static inline engine::Hook<> GameStartAction;
    static inline engine::Hook<> PlayerLoadedAction;
    static inline engine::Hook<> LevelStartAction;
    static inline engine::Hook<> PrepareLevelAction;

    static constexpr int kTweenCapacity = 2500;
    static constexpr int kSequenceCapacity = 100;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    void PlayMusic();
    void StartLevel();

private:
    void Save();
};
