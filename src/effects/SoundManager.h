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
struct SomeSound;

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

    // The clip a series entry plays next: its step, advanced while requests come close together.
    int SeriesClip(const SomeSound& sound);

    struct Series {
        SoundType type = SoundType::None;
        int step = 0;
        double lastAt = -1.0e9;
    };

    std::vector<AudioSourceObject*> audioSourceObjects;
    std::vector<Series> series;
    // Owner of the continuous-sound polls: they survive a disable and end when this is destroyed.
    char continuousPolls = 0;
};
