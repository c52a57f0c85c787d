#pragma once

#include <functional>
#include <string>
#include <vector>

#include "effects/SoundType.h"
#include "engine/events/Hook.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

class AudioSourceObject;
class SoundsStorage;

// Plays pooled sounds on request; music and effects each obey one static flag.
class SoundManager : public engine::Component {
public:
    static inline bool CanPlayMusic = true;
    static inline bool CanPlaySounds = true;

    static inline engine::Hook<SoundType> PlaySomeSoundOnce;
    // The sound loops while the condition holds and its flag stays on.
    static inline engine::Hook<SoundType, std::function<bool()>> PlaySomeSoundContinuous;

    const SoundsStorage* soundStorageSO = nullptr;
    engine::Template audioSourceTemplate;
    engine::Node* audioParent = nullptr;  // the controller's own node when not set
    int deffaultAudioSourcesCount = 10;
    int dellayToCheskSoundMs = 250;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlaySoundOnce(SoundType type);
    void PlaySoundContinuous(SoundType type, std::function<bool()> condition);

    // The melody obeys the music flag, every other type the sound flag.
    static bool IsAllowed(SoundType type);

    void AddAudioSource();
    // The first idle source; a new one when all are busy. Null only when sources cannot be made.
    AudioSourceObject* GetFreeAudioSource();

    const std::vector<AudioSourceObject*>& AudioSourceObjects() const { return audioSourceObjects; }

private:
    engine::Routine PlayWhile(SoundType type, std::function<bool()> condition);
    AudioSourceObject* FirstSourceOfType(SoundType type) const;
    static void LogProblem(const std::string& error);

    std::vector<AudioSourceObject*> audioSourceObjects;
    // Owner of the continuous-sound polls: they survive a disable and end when this is destroyed.
    char continuousPolls = 0;
};
