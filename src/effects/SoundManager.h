#pragma once

#include <functional>

#include "effects/SoundType.h"
#include "engine/events/Hook.h"
#include "engine/scene/Component.h"

// Plays pooled sounds on request; music and effects each obey one static flag.
class SoundManager : public engine::Component {
public:
    static inline bool CanPlayMusic = true;
    static inline bool CanPlaySounds = true;

    static inline engine::Hook<SoundType> PlaySomeSoundOnce;
    static inline engine::Hook<SoundType, std::function<bool()>> PlaySomeSoundContinuous;
};
