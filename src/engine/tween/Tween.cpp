/*
 * Implements the tween handle, which holds no settings itself: each call goes to the engine, which
 * finds the tween behind it. A handle without an engine, or one whose lookup gives null, makes
 * setters do nothing and queries return false or zero. Setters return the handle so that calls can
 * be chained, and the playback controls are passed straight on.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

namespace {

// Timing of a nested tween is fixed once its sequence has placed it.
TweenCore* Timing(TweenCore* core, const char* setting) {
    // The sequence's entry already holds a start that includes the delay and the full length, so a
    // later change would not match the timeline. A null core passes through without a warning.
    if (core != nullptr && core->nested) {
        Log::Warning(std::string("Tween ") + setting + " ignored: the tween is already placed in a sequence");
        return nullptr;
    }
    return core;
}

}  // namespace

bool Tween::IsActive() const {
    return engine != nullptr && engine->IsActive(*this);
}
bool Tween::IsPlaying() const {
    return engine != nullptr && engine->IsPlaying(*this);
}

bool Tween::IsNested() const {
    // Looking up through a const engine keeps a mere query away from the non-const access the
    // setters use.
    const TweenCore* core = engine != nullptr ? std::as_const(*engine).Core(*this) : nullptr;
    return core != nullptr && core->nested;
}

float Tween::Duration() const {
    const TweenCore* core = engine != nullptr ? std::as_const(*engine).Core(*this) : nullptr;
    return core != nullptr ? core->duration : 0.0f;
}

int Tween::CompletedLoops() const {
    // Asked of the engine, because during plain steps the current count lives in PlainStep and the
    // slot's own may lag behind.
    return engine != nullptr ? engine->CompletedLoops(*this) : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* core = engine != nullptr ? engine->Core(*this) : nullptr) {
        core->ease = ease;
        // Flash counts are whole numbers, so the default overshoot of 1.70158 becomes 1. The cut
        // value stays stored if another ease is set afterwards.
        if (EaseFunction::IsFlash(ease)) core->overshootOrAmplitude = std::trunc(core->overshootOrAmplitude);
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenCore* core = engine != nullptr ? engine->Core(*this) : nullptr) {
        // Stored before the call below, so that SetEase truncates the new value for a flash: 4.7
        // becomes 4.
        core->overshootOrAmplitude = overshootOrAmplitude;
        core->period = period;
        SetEase(ease);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* core = Timing(engine != nullptr ? engine->Core(*this) : nullptr, "SetDelay")) {
        core->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (TweenCore* core = Timing(engine != nullptr ? engine->Core(*this) : nullptr, "SetLoops")) {
        // Any negative count becomes -1, the mark for endless, and 0 becomes one loop.
        core->loops = loops < 0 ? -1 : std::max(1, loops);
        core->loopType = loopType;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenCore* core = engine != nullptr ? engine->Core(*this) : nullptr)
        core->unscaledTime = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (engine != nullptr) engine->SetTarget(*this, target);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenCore* core = engine != nullptr ? engine->Core(*this) : nullptr) core->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    // This callback is kept in the core, while the step, completion and kill callbacks sit in a
    // separate TweenCallbacks. Setting one replaces the previous one.
    if (TweenCore* core = engine != nullptr ? engine->Core(*this) : nullptr)
        core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    if (TweenCallbacks* callbacks = engine != nullptr ? engine->Callbacks(*this) : nullptr) {
        callbacks->onStepComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    if (TweenCallbacks* callbacks = engine != nullptr ? engine->Callbacks(*this) : nullptr)
        callbacks->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    if (TweenCallbacks* callbacks = engine != nullptr ? engine->Callbacks(*this) : nullptr)
        callbacks->onKill = std::move(callback);
    return *this;
}

void Tween::Pause() {
    if (engine != nullptr) engine->Pause(*this);
}
void Tween::Play() {
    if (engine != nullptr) engine->Play(*this);
}
void Tween::Restart() {
    if (engine != nullptr) engine->Restart(*this);
}
void Tween::Complete() {
    if (engine != nullptr) engine->Complete(*this);
}
void Tween::Kill(bool complete) {
    if (engine != nullptr) engine->Kill(*this, complete);
}

}  // namespace engine
