/*
 * Serves sound requests that arrive through two static hooks while the component is enabled. Both
 * paths check the flag for the type, take an idle source from the pool, look the type up in the
 * catalogue and start it. One-shot requests end there, with a clip index worked out for series
 * sounds, while continuous ones stay in a coroutine that polls their condition and then stops the
 * source.
 */
#include "effects/SoundManager.h"

#include <algorithm>

#include "effects/AudioSourceObject.h"
#include "effects/SoundsStorage.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

void SoundManager::LogProblem(const std::string& error) {
    engine::Log::Error("Problem with SoundManager - " + error);
}

bool SoundManager::IsAllowed(SoundType type) {
    return type == SoundType::MainMelody ? CanPlayMusic : CanPlaySounds;
}

void SoundManager::Awake() {
    // Clamped because a negative count would become a huge size when cast; the spare four let the
    // pool grow a little without reallocating.
    audioSourceObjects.reserve(static_cast<std::size_t>(std::max(deffaultAudioSourcesCount, 0)) + 4);
    for (int i = 0; i < deffaultAudioSourcesCount; ++i)
        AddAudioSource();
}

void SoundManager::OnEnable() {
    PlaySomeSoundOnce.Add(this, &SoundManager::PlaySoundOnce);
    PlaySomeSoundContinuous.Add(this, &SoundManager::PlaySoundContinuous);
}

void SoundManager::OnDisable() {
    PlaySomeSoundOnce.Remove(this, &SoundManager::PlaySoundOnce);
    PlaySomeSoundContinuous.Remove(this, &SoundManager::PlaySoundContinuous);
}

void SoundManager::OnDestroy() {
    GetScene().Routines().StopAll(&continuousPolls);
}

void SoundManager::AddAudioSource() {
    if (!audioSourceTemplate) {
        LogProblem("no audio source template");
        return;
    }
    engine::Node* parent = audioParent != nullptr ? audioParent : &GetNode();
    engine::Node& copy = GetScene().Instantiate(audioSourceTemplate, parent, "AudioSource");
    auto* source = copy.GetComponent<AudioSourceObject>();
    // An incomplete copy is destroyed and not pooled, so loops over the pool can use its entries
    // without a null check.
    if (source == nullptr || copy.GetComponent<engine::AudioSource>() == nullptr) {
        LogProblem("the audio source template has no AudioSourceObject with an AudioSource");
        GetScene().Destroy(copy);
        return;
    }
    audioSourceObjects.push_back(source);
}

AudioSourceObject* SoundManager::GetFreeAudioSource() {
    for (AudioSourceObject* source : audioSourceObjects) {
        if (!source->IsBusy) return source;
    }
    // AddAudioSource reports failure only by leaving the size unchanged; without this comparison,
    // back() could hand out a busy source.
    const std::size_t before = audioSourceObjects.size();
    AddAudioSource();
    return audioSourceObjects.size() > before ? audioSourceObjects.back() : nullptr;
}

AudioSourceObject* SoundManager::FirstSourceOfType(SoundType type) const {
    for (AudioSourceObject* source : audioSourceObjects) {
        if (source->SourceSoundType == type) return source;
    }
    return nullptr;
}

void SoundManager::PlaySoundOnce(SoundType type) {
    if (!IsAllowed(type)) return;
    AudioSourceObject* source = GetFreeAudioSource();
    if (source == nullptr) return;  // logged where the source could not be made
    if (soundStorageSO == nullptr) {
        LogProblem("no sound catalogue");
        return;
    }
    const SomeSound* sound = soundStorageSO->GetConcreteSound(type);
    source->PlaySound(sound, false, sound != nullptr && sound->seriesSeconds > 0.0f ? SeriesClip(*sound) : -1);
}

int SoundManager::SeriesClip(const SomeSound& sound) {
    const double now = GetScene().Time().RealTime();
    Series* entry = nullptr;
    for (Series& s : series) {
        if (s.type == sound.soundType) entry = &s;
    }
    if (entry == nullptr) {
        // The last time lies far in the past, so the first request falls outside the window and
        // gets step 0.
        series.push_back({sound.soundType, 0, -1.0e9});
        entry = &series.back();
    }
    const int last = std::max(static_cast<int>(sound.audioClip.size()) - 1, 0);
    // With three clips and a window of 1 second, requests at 0, 0.5, 1.2, 1.9 and 5 seconds give
    // steps 0, 1, 2, 2 and 0: the last clip repeats until a gap starts the series over.
    entry->step = now - entry->lastAt <= sound.seriesSeconds ? std::min(entry->step + 1, last) : 0;
    entry->lastAt = now;
    return entry->step;
}

void SoundManager::PlaySoundContinuous(SoundType type, std::function<bool()> condition) {
    GetScene().Routines().Start(&continuousPolls, PlayWhile(type, std::move(condition)));
}

engine::Routine SoundManager::PlayWhile(SoundType type, std::function<bool()> condition) {
    // A repeated request is dropped while the first source found for the type is busy, so callers
    // may ask again without stacking loops.
    if (AudioSourceObject* playing = FirstSourceOfType(type); playing != nullptr && playing->IsBusy)
        co_return;
    if (!IsAllowed(type)) co_return;
    AudioSourceObject* source = GetFreeAudioSource();
    if (source == nullptr) co_return;
    if (soundStorageSO == nullptr) {
        LogProblem("no sound catalogue");
        co_return;
    }
    source->PlaySound(soundStorageSO->GetConcreteSound(type), true);
    // Tested before the first wait, so an empty or already false condition stops the sound at
    // once. Later changes are noticed at the next poll, up to about 250 ms late by default,
    // counted in real time.
    while (condition && condition() && IsAllowed(type)) {
        co_await engine::WaitRealSeconds{static_cast<float>(dellayToCheskSoundMs) / 1000.0f};
    }
    source->StopSound();
}
