#pragma once

#include "effects/SoundType.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}
struct SomeSound;

// One pooled sound source. Busy from PlaySound until StopSound; a one-shot frees itself once its
// clip has ended, checked every few hundred milliseconds.
class AudioSourceObject : public engine::Component {
public:
    int dellayToCheskSoundMs = 250;
    engine::AudioSource* audioSource = nullptr;
    SoundType SourceSoundType = SoundType::None;
    bool IsBusy = false;

    void Awake() override;
    void OnDestroy() override;

    // `clipIndex` picks one clip of the entry; -1 picks one at random.
    void PlaySound(const SomeSound* sound, bool isLoop, int clipIndex = -1);
    void StopSound();

private:
    engine::Routine ReleaseWhenFinished();

    // Owner of the release checks: they outlive a disable and end only with this object.
    char releaseChecks = 0;
    engine::RoutineHandle releaseCheck;
};
