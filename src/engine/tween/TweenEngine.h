#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/random/Random.h"
#include "engine/tween/PlainStep.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceSlot.h"
#include "engine/tween/SlotPool.h"
#include "engine/tween/TargetIndex.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

class Clock;
class Image;
class Node;
class Slider;
class Text;
class UIRect;

// Runs every tween of a scene once per frame, after the routines. Tweens and sequences live in pools
// sized once (SetCapacity); running them allocates nothing. When a pool runs out it grows, with a
// warning in the log.
//
// Node tweens target their node, UI tweens their component (rect tweens also match their node), so
// KillTarget(&node) stops every tween on a node, as the game expects of "kill the tweens on X".
// Live tweens are listed by target, so killing or forgetting a target costs only its own tweens.
class TweenEngine {
public:
    static constexpr int kDefaultTweenCapacity = 200;
    static constexpr int kDefaultSequenceCapacity = 50;

    // The scene's clock; the frame's deltas come in through Update.
    explicit TweenEngine(const Clock& clock);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Sizes the pools; never shrinks them.
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return static_cast<int>(tweens.Size()); }
    int SequenceCapacity() const { return static_cast<int>(sequences.Size()); }
    // Live tweens and sequences, nested ones included.
    int ActiveCount() const { return aliveTweens + aliveSequences; }

    // The frame's tween step. Tweens made during it wait for the next one.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Kills the top-level tweens and sequences whose target (or component) is `target`; their kill
    // callbacks run. Returns how many died.
    int KillTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Drops the tweens whose target is being destroyed, without their callbacks; tweens of that target
    // inside sequences stop writing.
    void ForgetTarget(const void* target);

    // Values through a getter and a setter.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    // A plain float field, stored directly on every step (the cheapest tween). The field must outlive
    // the tween: give it its owner as target (SetTarget), so killing or destroying the owner ends it.
    Tween To(float& field, float end, float duration);
    Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
             float duration);
    Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
             float duration);
    // Spherical interpolation, the short way round.
    Tween To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
             float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // Whole numbers, rounded half to even on every step.
    Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);

    // Node transforms (world unless Local).
    Tween Move(Node& node, const glm::vec3& end, float duration);
    Tween MoveX(Node& node, float end, float duration);
    Tween MoveY(Node& node, float end, float duration);
    Tween MoveZ(Node& node, float end, float duration);
    Tween LocalMove(Node& node, const glm::vec3& end, float duration);
    Tween LocalMoveX(Node& node, float end, float duration);
    Tween LocalMoveY(Node& node, float end, float duration);
    Tween LocalMoveZ(Node& node, float end, float duration);
    // Euler angles in degrees.
    Tween Rotate(Node& node, const glm::vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
    Tween LocalRotate(Node& node, const glm::vec3& endEuler, float duration,
                      RotateMode mode = RotateMode::Fast);
    Tween RotateQuaternion(Node& node, const glm::quat& end, float duration);
    Tween LocalRotateQuaternion(Node& node, const glm::quat& end, float duration);
    // Turns the node's forward axis towards a world point (read when the tween starts).
    Tween LookAt(Node& node, const glm::vec3& towards, float duration);
    Tween Scale(Node& node, const glm::vec3& end, float duration);
    Tween Scale(Node& node, float end, float duration);
    // World position to `end` while hopping `numJumps` times `jumpPower` high.
    Tween Jump(Node& node, const glm::vec3& end, float jumpPower, int numJumps, float duration);
    // Random wobbles around the start value (local position, local Euler angles, local scale), about
    // `vibrato` per second, each turning up to `randomness` degrees away from the opposite of the last;
    // weaker towards the end when `fadeOut`. Ends on the start value.
    Tween ShakePosition(Node& node, float duration, float strength = 1.0f, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
    Tween ShakePosition(Node& node, float duration, const glm::vec3& strength, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
    Tween ShakeRotation(Node& node, float duration, float strength = 90.0f, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
    Tween ShakeRotation(Node& node, float duration, const glm::vec3& strength, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
    Tween ShakeScale(Node& node, float duration, float strength = 1.0f, int vibrato = 10,
                     float randomness = 90.0f, bool fadeOut = true);
    Tween ShakeScale(Node& node, float duration, const glm::vec3& strength, int vibrato = 10,
                     float randomness = 90.0f, bool fadeOut = true);
    // A push by `punch` that springs back through smaller and smaller swings (`elasticity` 0..1 sets how
    // far each swing goes past the start value). Ends on the start value.
    Tween PunchPosition(Node& node, const glm::vec3& punch, float duration, int vibrato = 10,
                        float elasticity = 1.0f);
    Tween PunchRotation(Node& node, const glm::vec3& punch, float duration, int vibrato = 10,
                        float elasticity = 1.0f);
    Tween PunchScale(Node& node, const glm::vec3& punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);

    // UI.
    Tween ImageColor(Image& image, const Color& end, float duration);
    Tween FillAmount(Image& image, float end, float duration);
    Tween TextColor(Text& text, const Color& end, float duration);
    Tween FontSize(Text& text, float end, float duration);
    Tween SizeDelta(UIRect& rect, const glm::vec2& end, float duration);
    Tween AnchorPos(UIRect& rect, const glm::vec2& end, float duration);
    Tween AnchorPosX(UIRect& rect, float end, float duration);
    Tween AnchorPosY(UIRect& rect, float end, float duration);
    Tween SliderValue(Slider& slider, float end, float duration);

    Sequence NewSequence();

    // Handle commands (the handles forward here).
    bool IsActive(const Tween& tween) const;
    bool IsPlaying(const Tween& tween) const;
    int CompletedLoops(const Tween& tween) const;
    void Pause(const Tween& tween);
    void Play(const Tween& tween);
    void Restart(const Tween& tween);
    void Complete(const Tween& tween);
    void Kill(const Tween& tween, bool complete = false);
    void SetTarget(const Tween& tween, const void* target);

private:
    friend class Tween;
    friend class Sequence;

    static constexpr std::uint32_t kSequenceBit = 0x80000000u;
    struct ActiveEntry {
        TweenCore* core;  // slots never move
        std::uint32_t id;
        std::uint32_t generation;
        PlainStep step;
    };

    // A tween or sequence found by target, in creation order.
    struct TargetMatch {
        std::uint64_t serial;
        std::uint32_t id;
        std::uint32_t generation;
    };

    struct BusyScope;

    // Pools.
    std::uint32_t NewTween(TweenProperty property, void* object, const void* target, float duration);
    template <class T>
    Tween ValueTween(TweenProperty property, std::function<T()> getter, std::function<void(T)> setter,
                     const T& end, float duration);
    Tween Handle(std::uint32_t id);
    Tween NodeTween(TweenProperty property, Node& node, const glm::vec4& end, unsigned axisMask,
                    float duration);
    Tween Wobble(TweenProperty property, Node& node, float duration, const glm::vec3& strength, int vibrato,
                 float randomness, bool fadeOut, float elasticity);
    Tween ComponentTween(TweenProperty property, void* object, const void* target, const void* component,
                         const glm::vec4& end, unsigned axisMask, float duration);
    TweenCore& CoreAt(std::uint32_t id) {
        if (id & kSequenceBit) return sequences[id & ~kSequenceBit];
        return tweens[id];
    }
    SequenceSlot& SequenceAt(std::uint32_t id) { return sequences[id & ~kSequenceBit]; }
    TweenCallbacks& CallbacksOf(std::uint32_t id) {
        if (id & kSequenceBit) return sequences[id & ~kSequenceBit].callbacks;
        return tweens[id].callbacks;
    }
    // The callbacks of the live tween or sequence a handle names, or null.
    TweenCallbacks* Callbacks(const Tween& handle) {
        return Core(handle) != nullptr ? &CallbacksOf(handle.id) : nullptr;
    }
    // The live tween or sequence a handle names, or null. Checked on every step of every tween: inline.
    const TweenCore* Core(std::uint32_t id, std::uint32_t generation) const {
        const TweenCore* core = nullptr;
        if (id & kSequenceBit) {
            const std::uint32_t index = id & ~kSequenceBit;
            if (index < sequences.Size()) core = &sequences[index];
        } else if (id < tweens.Size()) {
            core = &tweens[id];
        }
        return core != nullptr && core->alive && core->generation == generation ? core : nullptr;
    }
    // Whoever asks for a mutable core may change it, so its next step takes the full path.
    TweenCore* Core(std::uint32_t id, std::uint32_t generation) {
        auto* core = const_cast<TweenCore*>(static_cast<const TweenEngine*>(this)->Core(id, generation));
        if (core != nullptr) LeavePlainSteps(*core);
        return core;
    }
    TweenCore* Core(const Tween& handle) {
        return handle.engine == this ? Core(handle.id, handle.generation) : nullptr;
    }
    const TweenCore* Core(const Tween& handle) const {
        return handle.engine == this ? Core(handle.id, handle.generation) : nullptr;
    }
    // Slots stay put while the engine is busy, so a core's own fields tell whether it still lives.
    static bool StillAlive(const TweenCore& core, std::uint32_t generation) {
        return core.alive && core.generation == generation;
    }
    bool Alive(std::uint32_t id, std::uint32_t generation) const { return Core(id, generation) != nullptr; }
    // A live sequence that has not started yet (logs why not otherwise).
    SequenceSlot* EditableSequence(const Sequence& sequence);
    void Place(SequenceSlot& sequence, float time, const Tween& tween);
    void Grow(bool sequencePool);
    void Recycle();
    TweenCore* TopLevel(const Tween& tween, const char* command);

    // Time.
    // After a full step of active[index]: whether its next steps only move the time on in this loop.
    void MarkPlainSteps(std::size_t index);
    // The step of a plain entry, unless it needs the full path (then nothing has changed).
    bool TakePlainStep(std::size_t index, float forward);
    void WritePlainStep(std::size_t index, float position);
    // Takes the plain steps that only store a field, from `first` on, until one needs more (a loop end,
    // another kind of step); returns that one's index, or `count`.
    std::size_t StoreFields(std::size_t first, std::size_t count, const float* forward);
    // The same for the plain steps that only call a float setter.
    std::size_t CallSetters(std::size_t first, std::size_t count, const float* forward);
    static bool PassPlainLoopEnd(PlainStep& step, float& position);
    static void SetLoopLane(PlainStep& step);
    // Moves `position` past the ends of loops of `duration`, counting them.
    static void PassLoopEnds(float& position, int& completedLoops, float duration);
    // The plain step that holds a tween's time, or null.
    const PlainStep* PlainStepOf(const TweenCore& core) const {
        if (core.activeIndex == TweenCore::kNotListed) return nullptr;
        const PlainStep& step = active[core.activeIndex].step;
        return step.plain ? &step : nullptr;
    }
    // Hands the time back to the slot before anything else reads or changes it.
    void LeavePlainSteps(TweenCore& core) {
        if (PlainStepOf(core) == nullptr) return;
        PlainStep& step = active[core.activeIndex].step;
        step.plain = false;
        step.store = nullptr;
        step.setFloat = nullptr;
        core.position = step.position;
        core.completedLoops = step.completedLoops;
    }
    void Advance(std::uint32_t id, TweenCore& core, float delta);
    void SetState(std::uint32_t id, TweenCore& core, int completedLoops, float position, bool fireCallbacks);
    void RenderSequence(std::uint32_t id, int loopIndex, float time, bool inverse, bool fireCallbacks);
    void RenderTimeline(std::uint32_t id, float from, float to, bool fireCallbacks);
    void GotoNested(const SequenceSlot::Entry& entry, float localTime, bool fireCallbacks);

    // Death.
    void KillNow(std::uint32_t id, bool runCallbacks);
    static bool Matches(const TweenCore& core, const void* target);
    // Appends the live tweens and sequences listed under `target` to `matches`, in creation order.
    void CollectMatches(const void* target);
    void IndexTargets(std::uint32_t id, const TweenCore& core);
    void UnindexTargets(std::uint32_t id, const TweenCore& core);

    SlotPool<TweenSlot> tweens;  // stable addresses: callbacks may make tweens while one runs
    SlotPool<std::function<void(float)>> floatSetters;  // by slot, see TweenSlot::setFloat
    SlotPool<SequenceSlot> sequences;
    std::vector<std::uint32_t> freeTweens;
    std::vector<std::uint32_t> freeSequences;
    std::vector<std::uint32_t> pendingRelease;  // dead, freed once no callback is running
    std::vector<ActiveEntry> active;            // top-level tweens and sequences in creation order
    bool activeStale = false;                   // `active` holds dead or nested entries
    TargetIndex targets;                        // live tweens and sequences by target and component
    std::vector<TargetMatch> matches;           // scratch of the by-target commands (they may nest)
    std::uint64_t nextSerial = 0;
    int aliveTweens = 0;
    int aliveSequences = 0;
    int busy = 0;  // depth of engine calls that may run callbacks
    Random random{0x7eed};
};

}  // namespace engine
