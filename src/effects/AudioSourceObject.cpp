/*
 * Plays one SomeSound entry on the node's AudioSource and tracks whether the source is taken.
 * PlaySound sets it up and marks it busy; a one-shot then starts a polling routine that ends in
 * StopSound, while a loop stays busy until StopSound is called.
 */
#include "effects/AudioSourceObject.h"

#include <algorithm>

#include "effects/SomeSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

void AudioSourceObject::Awake() {
    audioSource = GetNode().GetComponent<engine::AudioSource>();
}

void AudioSourceObject::OnDestroy() {
    GetScene().Routines().StopAll(&releaseChecks);
}

void AudioSourceObject::PlaySound(const SomeSound* sound, bool isLoop, int clipIndex) {
    if (sound == nullptr || sound->audioClip.empty() || audioSource == nullptr) return;
    audioSource->SetLoop(isLoop);
    SourceSoundType = sound->soundType;
    IsBusy = true;
    const int count = static_cast<int>(sound->audioClip.size());
    // An index past the end is held at the last clip: 5 of 3 clips plays clip 2.
    const int pick = clipIndex >= 0 ? std::min(clipIndex, count - 1) : GetScene().Rng().Range(0, count);
    const engine::AudioClip* clip = sound->audioClip[static_cast<std::size_t>(pick)];
    audioSource->SetClip(clip);
    audioSource->SetVolume(sound->soundVolume);
    if (clip != nullptr) audioSource->Play();
    if (!isLoop) {
        engine::RoutineScheduler& routines = GetScene().Routines();
        // Replaying a busy source replaces its check, so two never poll it at once.
        routines.Stop(releaseCheck);
        releaseCheck = routines.Start(&releaseChecks, ReleaseWhenFinished());
    }
}

engine::Routine AudioSourceObject::ReleaseWhenFinished() {
    while (audioSource->IsPlaying()) {
        // 250 ms becomes 0.25 s, roughly the longest a finished source stays busy.
        co_await engine::WaitRealSeconds{static_cast<float>(dellayToCheskSoundMs) / 1000.0f};
    }
    StopSound();
}

void AudioSourceObject::StopSound() {
    if (audioSource != nullptr) {
        audioSource->Stop();
        audioSource->SetLoop(false);
    }
    SourceSoundType = SoundType::None;
    IsBusy = false;
}
