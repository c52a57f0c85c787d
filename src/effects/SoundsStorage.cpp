/*
 * Finds sounds by linear search; results point into someSounds and share its lifetime.
 */
#include "effects/SoundsStorage.h"

const SomeSound* SoundsStorage::GetConcreteSound(SoundType type) const {
    for (const SomeSound& sound : someSounds) {
        if (sound.soundType == type) return &sound;
    }
    return nullptr;
}
