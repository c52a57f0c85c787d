/*
 * Takes tweens and sequences from two slot pools and moves the playing ones on once per Update. A
 * maker claims a slot, indexes its target and appends an entry to the active list. Update then
 * takes each entry either through a compact plain step kept in the list, or through Advance and
 * SetState, which also render sequences and run callbacks. While a plain step is in use it holds
 * the current position and loop count, not the slot. A kill raises the slot's generation, so old
 * handles and entries stop matching, while the slot returns to its pool only when the outermost
 * BusyScope ends.
 */
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenPacking.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/TweenWriter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// Bits of axisMask, to be combined: X and Y together give 3. The colour makers pass 0b1111
// instead, which sets a fourth bit as well.
constexpr unsigned kAxisX = 1u;
constexpr unsigned kAxisY = 2u;
constexpr unsigned kAxisZ = 4u;

}  // namespace

// Marks an engine call that may run callbacks; dead slots are freed only once the outermost one ends,
// so a callback never sees its own tween's storage reused.
struct TweenEngine::BusyScope {
    // Scopes nest. When a callback inside Update calls Kill, busy goes from 1 to 2 and back to 1,
    // so the end of Kill frees nothing and the end of Update does.
    explicit BusyScope(TweenEngine& owner) : engine(owner) { ++engine.busy; }
    ~BusyScope() {
        if (--engine.busy == 0) engine.Recycle();
    }
    // A copy would lower busy twice for a single raise and recycle slots while a callback still
    // runs.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    TweenEngine& engine;
};

TweenEngine::TweenEngine(const Clock&) {
    SetCapacity(kDefaultTweenCapacity, kDefaultSequenceCapacity);
}

TweenEngine::~TweenEngine() = default;

// ---- Pools ----------------------------------------------------------------------------------------

void TweenEngine::SetCapacity(int tweenCount, int sequenceCount) {
    // New ids are queued before the pools grow, while Size() still gives the first new id: going
    // from 100 to 150 queues 100 to 149. The comparison is signed, so a negative or smaller count
    // queues nothing.
    for (std::uint32_t id = tweens.Size(); static_cast<int>(id) < tweenCount; ++id)
        freeTweens.push_back(id);
    for (std::uint32_t id = sequences.Size(); static_cast<int>(id) < sequenceCount; ++id)
        freeSequences.push_back(id);
    const std::uint32_t oldTweenCount = tweens.Size();
    // Checked before the cast, as a negative count would become a huge unsigned one.
    if (tweenCount > 0) tweens.Grow(static_cast<std::uint32_t>(tweenCount));
    // One setter for each tween slot, at the same id. Only the new slots are wired below, and the
    // active list keeps slot addresses too, so growing must leave existing elements where they
    // are.
    floatSetters.Grow(tweens.Size());
    for (std::uint32_t id = oldTweenCount; id < tweens.Size(); ++id) {
        tweens[id].offsets.reserve(ShakePath::kReservedPoints);
        tweens[id].setFloat = &floatSetters[id];
    }
    if (sequenceCount > 0) sequences.Grow(static_cast<std::uint32_t>(sequenceCount));
    // Lowest slots first, so a fresh pool fills from the front.
    std::sort(freeTweens.begin(), freeTweens.end(), std::greater<>());
    // Descending, because NewTween and NewSequence take ids from the back.
    std::sort(freeSequences.begin(), freeSequences.end(), std::greater<>());
    // One place for each slot. The active list can still outgrow this within a frame: the entry of
    // a killed tween stays until Update compacts the list, while its slot may already be in use
    // again.
    const std::size_t total = std::size_t{tweens.Size()} + sequences.Size();
    freeTweens.reserve(tweens.Size());
    freeSequences.reserve(sequences.Size());
    pendingRelease.reserve(total);
    active.reserve(total);
    matches.reserve(total);
    targets.Reserve(std::size_t{tweens.Size()} * 2 + sequences.Size());  // a tween names up to two
}

// Doubles one pool and passes the other's present size, which leaves that one as it is. A pool of
// 100 becomes 200, and an empty one starts at 16.
void TweenEngine::Grow(bool sequencePool) {
    const int tweenCount = static_cast<int>(tweens.Size());
    const int sequenceCount = static_cast<int>(sequences.Size());
    const int grown = std::max(16, (sequencePool ? sequenceCount : tweenCount) * 2);
    Log::Warning(std::string("Tween pool full: ") +
                 std::to_string(sequencePool ? sequenceCount : tweenCount) +
                 (sequencePool ? " sequences" : " tweens") + " in use, growing to " + std::to_string(grown) +
                 "; raise SetCapacity");
    SetCapacity(sequencePool ? tweenCount : grown, sequencePool ? grown : sequenceCount);
}

// Claims a slot and lists it, leaving the end value and the settings of the property to the maker.
// That is early enough, because the slot is first read for writing when SetState captures it in a
// later step.
std::uint32_t TweenEngine::NewTween(TweenProperty property, void* object, const void* target,
                                    float duration) {
    if (freeTweens.empty()) Grow(false);
    const std::uint32_t id = freeTweens.back();
    freeTweens.pop_back();
    TweenSlot& slot = tweens[id];
    slot.alive = true;
    slot.property = property;
    slot.object = object;
    slot.target = target;
    // A negative duration counts as zero, which Advance finishes in a single step.
    slot.duration = std::max(0.0f, duration);
    // Serials rise with creation across both pools, and CollectMatches sorts by them.
    slot.serial = nextSerial++;
    targets.Add(target, id);
    ++aliveTweens;
    // The slot remembers its place in the active list, and Update corrects it when compaction
    // moves the entry.
    slot.activeIndex = static_cast<std::uint32_t>(active.size());
    // The entry keeps the generation of this use of the slot, so it goes dead when the tween is
    // killed, even if the slot is used again. The empty step is filled by MarkPlainSteps after a
    // full step.
    active.push_back({&slot, id, slot.generation, {}});
    return id;
}

// Works as NewTween does, but indexes no target: a sequence is found by target only after
// SetTarget.
Sequence TweenEngine::NewSequence() {
    if (freeSequences.empty()) Grow(true);
    const std::uint32_t index = freeSequences.back();
    freeSequences.pop_back();
    SequenceSlot& slot = sequences[index];
    slot.alive = true;
    slot.serial = nextSerial++;
    ++aliveSequences;
    // The extra bit lets one id type address both pools. It must be masked off again before the id
    // is used as an index.
    const std::uint32_t id = index | kSequenceBit;
    slot.activeIndex = static_cast<std::uint32_t>(active.size());
    active.push_back({&slot, id, slot.generation, {}});
    return Sequence(this, id, slot.generation);
}

// Takes the slot's present generation, so the handle stops matching as soon as KillNow raises it.
Tween TweenEngine::Handle(std::uint32_t id) {
    return Tween(this, id, CoreAt(id).generation);
}

// Resets the killed slots and puts them back on the free lists. With busy raised, a scope opened
// by a destructor ends at 1, not 0, and so cannot start a second pass inside this one.
void TweenEngine::Recycle() {
    ++busy;  // freeing a callback may run destructors that call back in
    // Goes by index and reads the size anew each time, because a destructor may kill further
    // tweens and append them here. They are freed in this same pass.
    for (std::size_t i = 0; i < pendingRelease.size(); ++i) {
        const std::uint32_t id = pendingRelease[i];
        if (id & kSequenceBit) {
            // Reset comes before the id is offered again, so a destructor that makes a sequence
            // cannot be given the slot being cleared.
            sequences[id & ~kSequenceBit].Reset();
            freeSequences.push_back(id & ~kSequenceBit);
        } else {
            tweens[id].Reset();
            freeTweens.push_back(id);
        }
    }
    pendingRelease.clear();
    --busy;
}

// Looks up a tween for a command from outside. A dead handle gives null silently, a nested tween
// gives null with a warning, since its position belongs to its sequence.
TweenCore* TweenEngine::TopLevel(const Tween& tween, const char* command) {
    TweenCore* core = Core(tween);
    if (core != nullptr && core->nested) {
        Log::Warning(std::string("Tween ") + command +
                     " ignored: a tween inside a sequence follows the sequence");
        return nullptr;
    }
    return core;
}

// ---- Frame step -----------------------------------------------------------------------------------

inline bool TweenEngine::TakePlainStep(std::size_t index, float forward) {
    PlainStep& step = active[index].step;
    float position = step.position + forward;
    if (position >= step.duration) [[unlikely]] {
        if (!PassPlainLoopEnd(step, position)) return false;
    }
    // What Advance does inside a loop: no step or complete callbacks.
    step.position = position;
    // Field and setter steps come here only at a loop end (StoreFields and CallSetters take the others).
    if (step.setFloat != nullptr) {
        (*step.setFloat)(step.FloatValue(position));  // nothing of the step is read after the call
    } else if (step.store != nullptr) {
        *step.store = step.FloatValue(position);
    } else {
        WritePlainStep(index, position);
    }
    return true;
}

// A plain step of another kind than a float tween, or with an update callback.
inline void TweenEngine::WritePlainStep(std::size_t index, float position) {
    const PlainStep& step = active[index].step;
    auto& tween = static_cast<TweenSlot&>(*active[index].core);  // sequences never take plain steps
    const std::uint32_t generation = active[index].generation;
    // Copied now, because the reference to the step may dangle once WriteAt has run.
    const bool hasOnUpdate = step.hasOnUpdate;
    const float t = step.PlayedTime(position);
    TweenWriter::WriteAt(tween, t, step.Eased(t), step.loops);  // the writes may move this step
    // The write can run a setter that kills this tween. Its slot is still readable, as recycling
    // waits for the outermost scope, and the changed generation keeps onUpdate from running.
    if (hasOnUpdate && StillAlive(tween, generation)) tween.onUpdate();
}

// A loop ends: plain too when the next one begins inside this step, with no callbacks for it.
bool TweenEngine::PassPlainLoopEnd(PlainStep& step, float& position) {
    // Set when there is an onStepComplete callback to run, in which case SetState has to handle
    // the loop end.
    if (!step.loopEndsPlainly) return false;
    // Works on copies, so that a refusal leaves the step as it was for the full path.
    int loops = step.completedLoops;
    float next = position;
    PassLoopEnds(next, loops, step.duration);
    // Landing exactly on the end must show this loop's end value, and reaching the last loop must
    // complete the tween; both are left to SetState. With duration 1, moving from 0.9 by 0.25
    // gives 0.15 in the next loop, which is plain if that loop exists. A negative loopCount never
    // runs out.
    if (next <= 0.0f || (step.loopCount >= 0 && loops >= step.loopCount)) return false;
    step.completedLoops = loops;
    SetLoopLane(step);
    position = next;
    return true;
}

// A setter may make tweens and move the list: entries are reached by index, and nothing of a step is
// read after its setter's call.
std::size_t TweenEngine::CallSetters(std::size_t first, std::size_t count, const float* forward) {
    // Returns the index of the first entry it cannot take, or count when it took them all. Update
    // goes on from there.
    for (std::size_t i = first; i < count; ++i) {
        PlainStep& step = active[i].step;
        std::function<void(float)>* const set = step.setFloat;
        if (set == nullptr) return i;
        // Index 0 of forward holds the scaled frame time, index 1 the unscaled one.
        float position = step.position + forward[step.unscaledTime ? 1 : 0];
        if (position >= step.duration) [[unlikely]] {
            if (!PassPlainLoopEnd(step, position)) return i;
        }
        // Must be stored before the call, since the setter may move the list and leave step
        // dangling.
        step.position = position;
        (*set)(step.FloatValue(position));
    }
    return count;
}

// Nothing here calls out, so the list stays put and a local pointer walks it. Unrolled: the steps are
// independent and short, so the loop's own bookkeeping is a fair share of each (about a tenth).
std::size_t TweenEngine::StoreFields(std::size_t first, std::size_t count, const float* forward) {
    ActiveEntry* const entries = active.data();
#pragma GCC unroll 4
    for (std::size_t i = first; i < count; ++i) {
        PlainStep& step = entries[i].step;
        // Ends the run at the first entry that is not a plain field tween. The caller looks at
        // that entry again.
        if (step.store == nullptr) return i;
        const float position = step.position + forward[step.unscaledTime ? 1 : 0];
        // Loop ends are left to TakePlainStep. The step still has its old position here, so the
        // time of this frame is not counted twice.
        if (position >= step.duration) [[unlikely]]
            return i;
        step.position = position;
        *step.store = step.FloatValue(position);
    }
    return count;
}

// Plays one frame: runs of field tweens first, then runs of setters, then other plain steps, and
// the full path for whatever remains. Each helper starts where the one before it stopped, so the
// entries are still played in list order.
void TweenEngine::Update(float deltaTime, float unscaledDeltaTime) {
    BusyScope scope(*this);
    const std::size_t count = active.size();  // tweens made during the step wait for the next one
    // Negative frame times count as zero, so a plain step never runs backwards out of its loop.
    const float forward[2] = {std::max(0.0f, deltaTime), std::max(0.0f, unscaledDeltaTime)};
    for (std::size_t i = 0; i < count; ++i) {
        // Takes a whole run of fields in one call. If it stops early, i is the entry that needs
        // other treatment, and the checks below continue with it.
        if (active[i].step.store != nullptr) {
            i = StoreFields(i, count, forward);
            if (i == count) break;
        }
        if (active[i].step.setFloat != nullptr) {
            i = CallSetters(i, count, forward);
            if (i == count) break;
        }
        // A callback may add tweens and move the list: entries are reached by index only.
        if (active[i].step.plain) {
            if (TakePlainStep(i, forward[active[i].step.unscaledTime ? 1 : 0])) continue;
            // Advance reads position and loop count from the slot, which lag behind while a plain
            // step is in use, so the step has to be given up first.
            LeavePlainSteps(*active[i].core);
        }
        const std::uint32_t id = active[i].id;
        TweenCore& core = *active[i].core;
        // Skips the dead, the paused, and tweens placed in a sequence, which move only when that
        // sequence is rendered. The reference points into a pool, not into the list, so it
        // outlasts additions to the list.
        if (!StillAlive(core, active[i].generation) || core.nested || !core.playing) continue;
        Advance(id, core, core.unscaledTime ? unscaledDeltaTime : deltaTime);
        // Index i still names the same entry: during the step the list only gets longer at its
        // end, and compaction waits until after the loop.
        MarkPlainSteps(i);
    }
    // Only a kill or a placement sets the flag, so a frame without either skips the compaction.
    if (!activeStale) return;
    activeStale = false;
    // Keep the live top-level entries, in order, and tell each slot where its entry went.
    std::size_t kept = 0;
    // Runs to the present size, not to count, so that tweens made during this step are kept as
    // well.
    for (std::size_t i = 0; i < active.size(); ++i) {
        const ActiveEntry& entry = active[i];
        TweenCore& core = *entry.core;
        if (core.generation != entry.generation) continue;  // died: the slot may already live again
        if (core.nested) {
            // A tween placed in a sequence leaves the list, since from now on RenderTimeline
            // drives it.
            core.activeIndex = TweenCore::kNotListed;
            continue;
        }
        core.activeIndex = static_cast<std::uint32_t>(kept);
        // The write index never passes the read index, so the list can be packed in place.
        active[kept++] = entry;
    }
    active.resize(kept);
}

// Turns a position at or past the end into completed loops and a remainder. The duration must be
// above zero, which both callers make sure of. With duration 2, a position of 5.5 gives two more
// loops and a remainder of 1.5.
void TweenEngine::PassLoopEnds(float& position, int& completedLoops, float duration) {
    if (position < duration) return;
    // A frame is short next to a loop: mostly a single end is passed. Below two durations the
    // quotient below floors to 1 in any case, so this needs no division, and the subtraction is exact.
    if (position < duration + duration) {
        position -= duration;
        ++completedLoops;
        return;
    }
    // The cap keeps the quotient within the range of int for the cast below, even when the
    // duration is tiny.
    const float wraps = std::min(std::floor(position / duration), 1e6f);
    position = std::max(0.0f, position - wraps * duration);
    completedLoops += static_cast<int>(wraps);
    // Rounding in the division can leave the remainder equal to the duration, which counts as one
    // more loop.
    if (position >= duration) {
        position -= duration;
        ++completedLoops;
    }
}

// Derives what depends on the loop count, so it must run again whenever completedLoops changes.
// Under Yoyo the loops with an odd count behind them run backwards: after one completed loop turn
// is the duration, after two it is 0. Only Incremental carries the count itself into the value.
void TweenEngine::SetLoopLane(PlainStep& step) {
    const bool backwards = step.loopType == LoopType::Yoyo && step.completedLoops % 2 == 1;
    step.turn = backwards ? step.duration : 0.0f;
    step.loops = step.loopType == LoopType::Incremental ? static_cast<float>(step.completedLoops) : 0.0f;
}

// Copies a tween into its list entry when the next frame can do without the full path. It runs
// after each full step, so a tween that had to leave its plain step can return to one at once.
void TweenEngine::MarkPlainSteps(std::size_t index) {
    const ActiveEntry& entry = active[index];
    // Sequences always take the full path, and a callback during the step may have killed the
    // tween.
    if (entry.id & kSequenceBit || !StillAlive(*entry.core, entry.generation)) return;
    auto& tween = static_cast<TweenSlot&>(*entry.core);
    // Position 0 after a completed loop stands for that loop's end: the full path handles it.
    const bool plain = !tween.nested && tween.playing && tween.started && tween.delayComplete &&
                       !tween.complete && !tween.forgotten && tween.duration > 0.0f &&
                       (tween.loops < 0 || tween.completedLoops < tween.loops) &&
                       (tween.position > 0.0f || tween.completedLoops == 0);
    if (!plain) return;
    PlainStep& step = active[index].step;
    step.plain = true;
    const bool floatTween = tween.property == TweenProperty::Float;
    step.loopEndsPlainly = !tween.callbacks.onStepComplete;
    step.unscaledTime = tween.unscaledTime;
    step.hasOnUpdate = static_cast<bool>(tween.onUpdate);
    // The setter and field loops do not call onUpdate, so a tween that has one goes through
    // WritePlainStep. Each slot has a setFloat pointer, even if it tweens a field, hence the check
    // on field.
    step.setFloat = floatTween && tween.field == nullptr && !step.hasOnUpdate ? tween.setFloat : nullptr;
    step.store = floatTween && !step.hasOnUpdate ? tween.field : nullptr;
    step.ease = tween.ease;
    step.loopType = tween.loopType;
    step.position = tween.position;
    step.completedLoops = tween.completedLoops;
    step.loopCount = tween.loops;
    step.duration = tween.duration;
    step.inverseDuration = 1.0f / tween.duration;
    // One component is enough, because FloatValue serves float tweens only. Other kinds take their
    // values from the slot in WritePlainStep.
    step.start = tween.start.x;
    step.change = tween.change.x;
    SetLoopLane(step);
    step.overshootOrAmplitude = tween.overshootOrAmplitude;
    step.period = tween.period;
}

// Turns frame time into a loop count and position for SetState, after using up the delay.
void TweenEngine::Advance(std::uint32_t id, TweenCore& core, float delta) {
    if (core.complete) return;
    if (!core.delayComplete) {
        core.elapsedDelay += delta;
        if (core.elapsedDelay < core.delay) return;
        // With a delay of 0.5 of which 0.4 has passed, a frame of 0.25 leaves 0.15 to play.
        // Dropping that rest would make delayed tweens late by up to a frame.
        delta = core.elapsedDelay - core.delay;  // the rest of the frame after the delay plays
        core.elapsedDelay = core.delay;
        core.delayComplete = true;
    }
    const float duration = core.duration;
    if (duration <= 0.0f) {
        // A zero-length tween ends at once, endless loops included (they would never leave the frame).
        SetState(id, core, core.loops < 0 ? 1 : core.loops, 0.0f, true);
        return;
    }
    int loops = core.completedLoops;
    float position = core.position + std::max(0.0f, delta);
    PassLoopEnds(position, loops, duration);
    // The last end was reached: the surplus is dropped, and a full count with position 0 is how
    // SetState is told to show the final value.
    if (core.loops >= 0 && loops >= core.loops) {
        loops = core.loops;
        position = 0.0f;
    }
    SetState(id, core, loops, position, true);
}

// Puts a tween at a given loop and position, then runs its callbacks. Advance, Complete, Restart
// and GotoNested all end here. The order is capture, write, onUpdate, onStepComplete, onComplete,
// and then the kill or stop. User code may kill the tween at each stage, so the generation is
// checked again after each one.
void TweenEngine::SetState(std::uint32_t id, TweenCore& core, int completedLoops, float position,
                           bool fireCallbacks) {
    const std::uint32_t generation = core.generation;
    if (!core.started) {
        core.started = true;
        // The start value is taken at the first render, not when the tween is made, so changes
        // made to the property during the delay are respected.
        if (!(id & kSequenceBit)) TweenWriter::Capture(static_cast<TweenSlot&>(core), random);
        if (!StillAlive(core, generation)) return;
    }
    const int previousLoops = core.completedLoops;
    const bool wasComplete = core.complete;
    // The new state is stored before the write and the callbacks, so code called from them sees
    // the tween where it now is.
    core.completedLoops = completedLoops;
    core.position = position;
    core.complete = core.duration <= 0.0f || (core.loops >= 0 && completedLoops >= core.loops);

    // The end of a loop shows that loop's end value, not the next loop's start.
    const bool atLoopEnd = completedLoops > 0 && position <= 0.0f;
    // With duration 2, one completed loop and position 0, this shows loop 0 at time 2. Taking loop
    // 1 at time 0 instead would jump back to the start under a restarting loop type.
    const int loopIndex = atLoopEnd ? completedLoops - 1 : completedLoops;
    const float time = atLoopEnd ? core.duration : position;
    const bool inverse = core.loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    if (id & kSequenceBit) {
        RenderSequence(id, loopIndex, time, inverse, fireCallbacks);
    } else {
        TweenWriter::Write(static_cast<TweenSlot&>(core), time, loopIndex, inverse);
    }
    if (!fireCallbacks || !StillAlive(core, generation)) return;

    if (core.onUpdate) {
        core.onUpdate();
        if (!StillAlive(core, generation)) return;
    }
    // Runs once even if a long frame passed several loop ends.
    if (completedLoops > previousLoops && CallbacksOf(id).onStepComplete) {
        CallbacksOf(id).onStepComplete();
        if (!StillAlive(core, generation)) return;
    }
    // Only the change to complete counts, so rendering an already finished tween again does not
    // repeat onComplete.
    if (core.complete && !wasComplete) {
        if (CallbacksOf(id).onComplete) {
            CallbacksOf(id).onComplete();
            if (!StillAlive(core, generation)) return;
        }
        // A nested tween stays alive after its end, because its sequence may rewind it or loop
        // over it again. It dies with the sequence.
        if (core.nested) return;
        if (core.autoKill) {
            KillNow(id, true);
        } else {
            // Without autoKill the finished tween merely stops, and Restart can run it again.
            core.playing = false;
        }
    }
}

// ---- Sequences ------------------------------------------------------------------------------------

void TweenEngine::RenderSequence(std::uint32_t id, int loopIndex, float time, bool inverse,
                                 bool fireCallbacks) {
    SequenceSlot& sequence = SequenceAt(id);
    const std::uint32_t generation = sequence.generation;
    const float duration = sequence.duration;
    // On a backwards loop the timeline is read from its end: with duration 3 and time 1 the target
    // is 2.
    const float target = inverse ? duration - time : time;
    const bool yoyo = sequence.loopType == LoopType::Yoyo;

    // A negative renderedLoop means that nothing was rendered before, so there is no older loop to
    // finish.
    if (sequence.renderedLoop < 0 || loopIndex == sequence.renderedLoop) {
        RenderTimeline(id, sequence.timeline, target, fireCallbacks);
    } else if (loopIndex > sequence.renderedLoop) {
        // Finish the loop that was playing, then play into the new one (loops in between are skipped).
        const bool wasInverse = yoyo && sequence.renderedLoop % 2 == 1;
        // Plays the rest of the old loop with callbacks, so a callback near its end is not lost
        // when one frame crosses the boundary. A backwards loop finishes at 0.
        RenderTimeline(id, sequence.timeline, wasInverse ? 0.0f : duration, fireCallbacks);
        if (!Alive(id, generation)) return;
        if (yoyo) {
            const float loopStart = inverse ? duration : 0.0f;
            // Neighbouring yoyo loops meet at the same end, so nothing moves there. If a loop was
            // skipped, say from loop 0 to loop 2, the timeline stands at its end while loop 2
            // starts at 0, and it is moved without callbacks.
            if (sequence.timeline != loopStart) RenderTimeline(id, sequence.timeline, loopStart, false);
            if (!Alive(id, generation)) return;
            RenderTimeline(id, loopStart, target, fireCallbacks);
        } else {
            // The children are set back to their start without callbacks, since this jump is not
            // something that was played.
            RenderTimeline(id, sequence.timeline, 0.0f, false);
            if (!Alive(id, generation)) return;
            RenderTimeline(id, -1.0f, target, fireCallbacks);  // a fresh loop: its start callbacks run again
        }
    } else {
        // Back to an earlier loop: rewind, then play from the start.
        RenderTimeline(id, sequence.timeline, 0.0f, false);
        if (!Alive(id, generation)) return;
        RenderTimeline(id, -1.0f, target, fireCallbacks);
    }
    // Recorded last: until then the branches above need to know which loop was on show.
    if (Alive(id, generation)) sequence.renderedLoop = loopIndex;
}

// Moves the children from one timeline position to another. Forwards goes through the entries in
// the order they were added, backwards in reverse, so that where two tweens share a property the
// earlier one has the last word when rewinding.
void TweenEngine::RenderTimeline(std::uint32_t id, float from, float to, bool fireCallbacks) {
    SequenceSlot& sequence = SequenceAt(id);
    const std::uint32_t generation = sequence.generation;
    const auto& entries = sequence.entries;  // fixed once the sequence runs
    if (to >= from) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const SequenceSlot::Entry& entry = entries[i];
            if (entry.callback) {
                // The span excludes its beginning and includes its end, so frames that meet at a
                // callback's time run it once. For a callback at 1, the move from 0.9 to 1 runs it
                // and the move from 1 to 1.1 does not. Moving backwards mirrors this.
                if (fireCallbacks && from < entry.time && entry.time <= to) entry.callback();
            } else if (to >= entry.time) {
                // Past its end an entry is held at its full length, so a long frame cannot jump
                // over its final value.
                GotoNested(entry, std::min(to - entry.time, entry.length), fireCallbacks);
            }
            if (!Alive(id, generation)) return;
        }
    } else {
        for (std::size_t i = entries.size(); i-- > 0;) {
            const SequenceSlot::Entry& entry = entries[i];
            if (entry.callback) {
                if (fireCallbacks && to <= entry.time && entry.time < from) entry.callback();
            } else {
                const TweenCore* child = Core(entry.id, entry.generation);
                // A child that never started has nothing to undo. Rendering it here would capture
                // a start value too early and write it.
                if (child != nullptr && child->started) {
                    GotoNested(entry, std::clamp(to - entry.time, 0.0f, entry.length), fireCallbacks);
                }
            }
            if (!Alive(id, generation)) return;
        }
    }
    // Set only after each entry was handled. A callback that kills the sequence leaves through the
    // returns above.
    sequence.timeline = to;
}

// Converts a time within an entry into the child's own loop and position. With duration 1 and
// three loops, 2.25 becomes loop 2 at 0.25, and 3 becomes three completed loops at position 0.
void TweenEngine::GotoNested(const SequenceSlot::Entry& entry, float localTime, bool fireCallbacks) {
    TweenCore* child = Core(entry.id, entry.generation);
    if (child == nullptr || child->forgotten) return;
    // The end state is the starting assumption, and it stands for zero-length children and for
    // times at or past the end.
    int loops = child->loops;
    float position = 0.0f;
    if (child->duration > 0.0f && localTime < child->FullDuration()) {
        // Mostly inside the first two loops, where the quotient floors to 0 or 1: no division then.
        const float duration = child->duration;
        loops = localTime < duration               ? 0
                : localTime < duration + duration ? 1
                                                  : static_cast<int>(std::floor(localTime / duration));
        position = std::max(0.0f, localTime - static_cast<float>(loops) * duration);
    }
    // An unchanged child is left alone. Otherwise a finished one would write its end value each
    // frame, over later tweens of the same property, and repeat its update callback.
    if (child->started && loops == child->completedLoops && position == child->position) return;
    SetState(entry.id, *child, loops, position, fireCallbacks);
}

// Returns the slot only while the sequence may still be changed. A dead handle gives null without
// a warning.
SequenceSlot* TweenEngine::EditableSequence(const Sequence& sequence) {
    TweenCore* core = Core(sequence);
    if (core == nullptr) return nullptr;
    if (core->started || core->nested) {
        // A placed or playing timeline has a fixed length.
        Log::Warning(core->started
                         ? "Sequence already playing: it takes no more tweens or callbacks"
                         : "Sequence already placed in another: it takes no more tweens or callbacks");
        return nullptr;
    }
    return &SequenceAt(sequence.id);
}

// Hands a tween over to a sequence at the given time. It must be alive, unstarted and in no other
// sequence, or it is refused with a warning and nothing changes.
void TweenEngine::Place(SequenceSlot& sequence, float time, const Tween& tween) {
    TweenCore* child = Core(tween);
    const char* refusal = nullptr;
    if (child == nullptr) {
        refusal = "the tween is not alive";
    } else if (child == &sequence) {
        refusal = "a sequence cannot hold itself";
    } else if (child->nested) {
        refusal = "the tween is already in a sequence";
    } else if (child->started) {
        refusal = "the tween is already playing";
    }
    if (refusal != nullptr) {
        Log::Warning(std::string("Sequence: ") + refusal);
        return;
    }
    // From here on Update skips the tween, and the stale flag makes it drop the list entry at the
    // end of its next run.
    child->nested = true;
    activeStale = true;
    // An endless child would give the timeline no end, so it plays once. This has to happen before
    // FullDuration is read below.
    if (child->loops < 0) child->loops = 1;
    SequenceSlot::Entry entry;
    // The child's delay becomes part of its place on the timeline. Placed at 2 with delay 0.5,
    // duration 1 and two loops, it starts at 2.5, has length 2 and carries the sequence to at
    // least 4.5.
    entry.time = std::max(0.0f, time) + child->delay;
    entry.length = child->FullDuration();
    entry.id = tween.id;
    entry.generation = tween.generation;
    // Cleared, because the delay now lives in the entry's time and would otherwise count twice.
    child->delay = 0.0f;
    child->elapsedDelay = 0.0f;
    child->delayComplete = true;
    child->playing = true;
    // Kept without the child's delay, unlike the entry's own time.
    sequence.lastAddedTime = std::max(0.0f, time);
    // Takes the larger value, as a tween inserted early must not shorten the timeline.
    sequence.duration = std::max(sequence.duration, entry.time + entry.length);
    sequence.entries.push_back(std::move(entry));
}

// ---- Commands ---------------------------------------------------------------------------------------

bool TweenEngine::IsActive(const Tween& tween) const {
    return Core(tween) != nullptr;
}

int TweenEngine::CompletedLoops(const Tween& tween) const {
    const TweenCore* core = Core(tween);
    if (core == nullptr) return 0;
    // While a plain step is in use it counts the loops, and the slot's own number is behind.
    const PlainStep* step = PlainStepOf(*core);
    return step != nullptr ? step->completedLoops : core->completedLoops;
}

// A tween still waiting out its delay counts as playing, because only the playing and complete
// flags are asked.
bool TweenEngine::IsPlaying(const Tween& tween) const {
    const TweenCore* core = Core(tween);
    return core != nullptr && core->playing && !core->complete;
}

void TweenEngine::Pause(const Tween& tween) {
    if (TweenCore* core = TopLevel(tween, "Pause")) core->playing = false;
}

void TweenEngine::Play(const Tween& tween) {
    // A completed tween stays stopped; only Restart clears its complete flag.
    if (TweenCore* core = TopLevel(tween, "Play")) core->playing = !core->complete;
}

// Takes a tween back to its first loop and lets its delay run again. The started flag stays set,
// so a tween that has run goes back to the start value captured the first time.
void TweenEngine::Restart(const Tween& tween) {
    BusyScope scope(*this);
    TweenCore* core = TopLevel(tween, "Restart");
    if (core == nullptr) return;
    if (core->started) {
        // Writes the start value without callbacks. A tween that never started has captured none,
        // so there is nothing to write back.
        SetState(tween.id, *core, 0, 0.0f, false);
        if (!Alive(tween.id, tween.generation)) return;
        if (tween.id & kSequenceBit) SequenceAt(tween.id).timeline = -1.0f;  // its start callbacks run again
    }
    // Cleared after SetState, which marks a zero-length tween complete even at loop 0.
    core->complete = false;
    core->elapsedDelay = 0.0f;
    core->delayComplete = false;
    core->playing = true;
}

// Jumps to the end of the last loop and runs the callbacks. Endless tweens have no such end and
// are ignored.
void TweenEngine::Complete(const Tween& tween) {
    BusyScope scope(*this);
    TweenCore* core = TopLevel(tween, "Complete");
    if (core == nullptr || core->loops < 0 || core->complete) return;
    // A delay still running is cut short, and SetState captures the start value first if the tween
    // has not begun.
    core->delayComplete = true;
    SetState(tween.id, *core, core->loops, 0.0f, true);
}

void TweenEngine::Kill(const Tween& tween, bool complete) {
    BusyScope scope(*this);
    if (TopLevel(tween, "Kill") == nullptr) return;
    if (complete) Complete(tween);
    // Completing may already have killed the tween, through autoKill or one of its callbacks.
    if (Alive(tween.id, tween.generation)) KillNow(tween.id, true);
}

// Retires a tween at once but leaves its storage until the outermost scope ends. Callers must
// therefore hold a BusyScope, as its end is what recycles the slot.
void TweenEngine::KillNow(std::uint32_t id, bool runCallbacks) {
    TweenCore& core = CoreAt(id);
    if (!core.alive) return;
    LeavePlainSteps(core);
    // The tween is marked dead before any callback, so an onKill that kills it again has no
    // effect, and a search by target no longer finds it.
    core.alive = false;
    ++core.generation;  // every handle to it is dead from here on
    activeStale = true;
    UnindexTargets(id, core);
    if (id & kSequenceBit) {
        --aliveSequences;
    } else {
        --aliveTweens;
    }
    if (id & kSequenceBit) {
        // Children die with their sequence, including those of nested sequences, and their onKill
        // runs before that of the sequence.
        for (const SequenceSlot::Entry& entry : SequenceAt(id).entries) {
            if (!entry.callback && Alive(entry.id, entry.generation)) KillNow(entry.id, runCallbacks);
        }
    }
    if (runCallbacks && CallbacksOf(id).onKill) CallbacksOf(id).onKill();
    pendingRelease.push_back(id);
}

// A tween can be found by its target or by its component, and null matches neither.
bool TweenEngine::Matches(const TweenCore& core, const void* target) {
    return target != nullptr && (core.target == target || core.component == target);
}

// Listed once when both pointers are the same, and UnindexTargets mirrors this so that each
// listing is removed exactly once.
void TweenEngine::IndexTargets(std::uint32_t id, const TweenCore& core) {
    targets.Add(core.target, id);
    if (core.component != core.target) targets.Add(core.component, id);
}

void TweenEngine::UnindexTargets(std::uint32_t id, const TweenCore& core) {
    targets.Remove(core.target, id);
    if (core.component != core.target) targets.Remove(core.component, id);
}

// Appends a snapshot of the target's tweens, oldest first. The copy is needed because killing
// changes the index that ForEach walks.
void TweenEngine::CollectMatches(const void* target) {
    const std::size_t first = matches.size();
    targets.ForEach(target, [&](std::uint32_t id) {
        const TweenCore& core = CoreAt(id);
        matches.push_back({core.serial, id, core.generation});
    });
    // Sorts only the part just added, as an outer call may still be working through the earlier
    // part.
    std::sort(matches.begin() + static_cast<std::ptrdiff_t>(first), matches.end(),
              [](const TargetMatch& a, const TargetMatch& b) { return a.serial < b.serial; });
}

// Kills the top-level tweens of a target and returns how many. Nested tweens are passed over,
// since their sequence decides their life.
int TweenEngine::KillTarget(const void* target, bool complete) {
    if (target == nullptr) return 0;
    BusyScope scope(*this);
    // Kill callbacks may kill by target again: each call works on its own stretch of the scratch.
    const std::size_t first = matches.size();
    CollectMatches(target);
    const std::size_t last = matches.size();
    int killed = 0;
    for (std::size_t i = first; i < last; ++i) {
        // Copied, because a kill callback that searches by target can make the scratch list
        // reallocate.
        const TargetMatch match = matches[i];
        const TweenCore* core = Core(match.id, match.generation);
        // Checked again for each one, as an earlier callback may have killed it, placed it in a
        // sequence or given it another target.
        if (core == nullptr || core->nested || !Matches(*core, target)) continue;
        Kill(Tween(this, match.id, match.generation), complete);
        ++killed;
    }
    // Calls made from callbacks have already cut the list back to their own start, so this
    // restores what the outer call had.
    matches.resize(first);
    return killed;
}

int TweenEngine::KillAll(bool complete) {
    BusyScope scope(*this);
    int killed = 0;
    // The count is fixed before the first kill, so tweens made by kill callbacks survive.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ActiveEntry entry = active[i];
        const TweenCore* core = Core(entry.id, entry.generation);
        // Nested tweens are not killed or counted on their own; killing their sequence takes them
        // along.
        if (core == nullptr || core->nested) continue;
        Kill(Tween(this, entry.id, entry.generation), complete);
        ++killed;
    }
    return killed;
}

// Paused tweens count too, nested ones do not, which agrees with what KillTarget would kill.
bool TweenEngine::IsTweening(const void* target) const {
    bool found = false;
    targets.ForEach(target, [&](std::uint32_t id) {
        const TweenCore& core = id & kSequenceBit
                                    ? static_cast<const TweenCore&>(sequences[id & ~kSequenceBit])
                                    : static_cast<const TweenCore&>(tweens[id]);
        if (!core.nested) found = true;
    });
    return found;
}

// Cuts all ties with a target without running any callback. Unlike KillTarget it also reaches
// nested tweens.
void TweenEngine::ForgetTarget(const void* target) {
    if (target == nullptr) return;
    BusyScope scope(*this);
    const std::size_t first = matches.size();
    CollectMatches(target);
    for (std::size_t i = first; i < matches.size(); ++i) {
        const TargetMatch match = matches[i];
        TweenCore* core = Core(match.id, match.generation);
        if (core == nullptr) continue;
        if (core->nested) {
            // GotoNested skips a forgotten child, while its entry still takes up its time in the
            // sequence.
            core->forgotten = true;  // its sequence goes on, without this tween writing
        } else {
            KillNow(match.id, false);
        }
    }
    matches.resize(first);
}

// Changes only what the tween is found by; the object it writes to stays the same. The old
// listings must go before the pointer is replaced, since UnindexTargets reads it.
void TweenEngine::SetTarget(const Tween& tween, const void* target) {
    TweenCore* core = Core(tween);
    if (core == nullptr || core->target == target) return;
    UnindexTargets(tween.id, *core);
    core->target = target;
    IndexTargets(tween.id, *core);
}

// ---- Makers -----------------------------------------------------------------------------------------

template <class T>
Tween TweenEngine::ValueTween(TweenProperty property, std::function<T()> getter,
                              std::function<void(T)> setter, const T& end, float duration) {
    // The getter supplies the start value and the setter takes the results, so neither can be
    // missing. The handle returned here is empty.
    if (!getter || !setter) {
        Log::Error("Tween To needs both a getter and a setter; nothing tweened");
        return {};
    }
    // Made without a target, so searches by target cannot find it until SetTarget gives it one.
    const std::uint32_t id = NewTween(property, nullptr, nullptr, duration);
    // A float setter goes into the shared setter store, where CallSetters can call it directly
    // through the pointer in the step. Other types keep both functions together in custom.
    if constexpr (std::is_same_v<T, float>) {
        *tweens[id].setFloat = std::move(setter);
        tweens[id].custom = std::move(getter);
    } else {
        tweens[id].custom = TweenSlot::Access<T>{std::move(setter), std::move(getter)};
    }
    tweens[id].end = Pack(end);
    return Handle(id);
}

Tween TweenEngine::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration) {
    return ValueTween(TweenProperty::Float, std::move(getter), std::move(setter), end, duration);
}

// Keeps the address of the field and writes through it on later frames, so the field must outlive
// the tween or the tween must be killed first.
Tween TweenEngine::To(float& field, float end, float duration) {
    const std::uint32_t id = NewTween(TweenProperty::Float, nullptr, nullptr, duration);
    tweens[id].field = &field;
    tweens[id].end = Pack(end);
    return Handle(id);
}

Tween TweenEngine::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                      float duration) {
    return ValueTween(TweenProperty::Vec2, std::move(getter), std::move(setter), end, duration);
}

Tween TweenEngine::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                      float duration) {
    return ValueTween(TweenProperty::Vec3, std::move(getter), std::move(setter), end, duration);
}

Tween TweenEngine::To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
                      float duration) {
    return ValueTween(TweenProperty::Quat, std::move(getter), std::move(setter), end, duration);
}

Tween TweenEngine::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                      float duration) {
    return ValueTween(TweenProperty::Color, std::move(getter), std::move(setter), end, duration);
}

Tween TweenEngine::ToInt(std::function<int()> getter, std::function<void(int)> setter, int end,
                         float duration) {
    return ValueTween(TweenProperty::Int, std::move(getter), std::move(setter), end, duration);
}

// The node is both the object written and the target it is found by, so KillTarget(&node) reaches
// these tweens.
Tween TweenEngine::NodeTween(TweenProperty property, Node& node, const glm::vec4& end, unsigned axisMask,
                             float duration) {
    const std::uint32_t id = NewTween(property, &node, &node, duration);
    tweens[id].end = end;
    tweens[id].axisMask = axisMask;
    return Handle(id);
}

Tween TweenEngine::Move(Node& node, const glm::vec3& end, float duration) {
    return NodeTween(TweenProperty::Position, node, Pack(end), kAxisX | kAxisY | kAxisZ, duration);
}
Tween TweenEngine::MoveX(Node& node, float end, float duration) {
    // The zeros only fill up the vector; the mask says which component is a goal.
    return NodeTween(TweenProperty::Position, node, glm::vec4(end, 0, 0, 0), kAxisX, duration);
}
Tween TweenEngine::MoveY(Node& node, float end, float duration) {
    return NodeTween(TweenProperty::Position, node, glm::vec4(0, end, 0, 0), kAxisY, duration);
}
Tween TweenEngine::MoveZ(Node& node, float end, float duration) {
    return NodeTween(TweenProperty::Position, node, glm::vec4(0, 0, end, 0), kAxisZ, duration);
}
Tween TweenEngine::LocalMove(Node& node, const glm::vec3& end, float duration) {
    return NodeTween(TweenProperty::LocalPosition, node, Pack(end), kAxisX | kAxisY | kAxisZ, duration);
}
Tween TweenEngine::LocalMoveX(Node& node, float end, float duration) {
    return NodeTween(TweenProperty::LocalPosition, node, glm::vec4(end, 0, 0, 0), kAxisX, duration);
}
Tween TweenEngine::LocalMoveY(Node& node, float end, float duration) {
    return NodeTween(TweenProperty::LocalPosition, node, glm::vec4(0, end, 0, 0), kAxisY, duration);
}
Tween TweenEngine::LocalMoveZ(Node& node, float end, float duration) {
    return NodeTween(TweenProperty::LocalPosition, node, glm::vec4(0, 0, end, 0), kAxisZ, duration);
}

Tween TweenEngine::Rotate(Node& node, const glm::vec3& endEuler, float duration, RotateMode mode) {
    Tween tween = NodeTween(TweenProperty::Euler, node, Pack(endEuler), kAxisX | kAxisY | kAxisZ, duration);
    // Set after the tween is made but still in time, as nothing is captured before its first step.
    tweens[tween.id].rotateMode = mode;
    return tween;
}
Tween TweenEngine::LocalRotate(Node& node, const glm::vec3& endEuler, float duration, RotateMode mode) {
    Tween tween =
        NodeTween(TweenProperty::LocalEuler, node, Pack(endEuler), kAxisX | kAxisY | kAxisZ, duration);
    tweens[tween.id].rotateMode = mode;
    return tween;
}
Tween TweenEngine::RotateQuaternion(Node& node, const glm::quat& end, float duration) {
    return NodeTween(TweenProperty::Rotation, node, Pack(end), kAxisX | kAxisY | kAxisZ, duration);
}
Tween TweenEngine::LocalRotateQuaternion(Node& node, const glm::quat& end, float duration) {
    return NodeTween(TweenProperty::LocalRotation, node, Pack(end), kAxisX | kAxisY | kAxisZ, duration);
}
Tween TweenEngine::LookAt(Node& node, const glm::vec3& towards, float duration) {
    return NodeTween(TweenProperty::LookAt, node, Pack(towards), kAxisX | kAxisY | kAxisZ, duration);
}
Tween TweenEngine::Scale(Node& node, const glm::vec3& end, float duration) {
    return NodeTween(TweenProperty::Scale, node, Pack(end), kAxisX | kAxisY | kAxisZ, duration);
}
Tween TweenEngine::Scale(Node& node, float end, float duration) {
    return Scale(node, glm::vec3(end), duration);
}

Tween TweenEngine::Jump(Node& node, const glm::vec3& end, float jumpPower, int numJumps, float duration) {
    Tween tween = NodeTween(TweenProperty::Jump, node, Pack(end), kAxisX | kAxisY | kAxisZ, duration);
    tweens[tween.id].jumpPower = jumpPower;
    // Zero or negative counts become a single jump.
    tweens[tween.id].jumpCount = std::max(1, numJumps);
    return tween;
}

// Shared by the shakes and punches, which have no end value, so end stays zero and strength sets
// the size of the motion. Shakes pass an elasticity of 1; punches pass no randomness and always
// fade out.
Tween TweenEngine::Wobble(TweenProperty property, Node& node, float duration, const glm::vec3& strength,
                          int vibrato, float randomness, bool fadeOut, float elasticity) {
    Tween tween = NodeTween(property, node, glm::vec4(0.0f), kAxisX | kAxisY | kAxisZ, duration);
    TweenSlot& slot = tweens[tween.id];
    slot.strength = strength;
    // At least one, whatever the caller asks for.
    slot.vibrato = std::max(1, vibrato);
    slot.randomness = randomness;
    slot.fadeOut = fadeOut;
    slot.elasticity = elasticity;
    return tween;
}

Tween TweenEngine::ShakePosition(Node& node, float duration, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
    // One strength is spread equally over the three axes.
    return ShakePosition(node, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween TweenEngine::ShakePosition(Node& node, float duration, const glm::vec3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return Wobble(TweenProperty::ShakePosition, node, duration, strength, vibrato, randomness, fadeOut, 1.0f);
}
Tween TweenEngine::ShakeRotation(Node& node, float duration, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
    return ShakeRotation(node, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween TweenEngine::ShakeRotation(Node& node, float duration, const glm::vec3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return Wobble(TweenProperty::ShakeRotation, node, duration, strength, vibrato, randomness, fadeOut, 1.0f);
}
Tween TweenEngine::ShakeScale(Node& node, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    return ShakeScale(node, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween TweenEngine::ShakeScale(Node& node, float duration, const glm::vec3& strength, int vibrato,
                              float randomness, bool fadeOut) {
    return Wobble(TweenProperty::ShakeScale, node, duration, strength, vibrato, randomness, fadeOut, 1.0f);
}
Tween TweenEngine::PunchPosition(Node& node, const glm::vec3& punch, float duration, int vibrato,
                                 float elasticity) {
    // Mind the order of arguments: the punch comes before the duration here, but after it in
    // Wobble.
    return Wobble(TweenProperty::PunchPosition, node, duration, punch, vibrato, 0.0f, true, elasticity);
}
Tween TweenEngine::PunchRotation(Node& node, const glm::vec3& punch, float duration, int vibrato,
                                 float elasticity) {
    return Wobble(TweenProperty::PunchRotation, node, duration, punch, vibrato, 0.0f, true, elasticity);
}
Tween TweenEngine::PunchScale(Node& node, const glm::vec3& punch, float duration, int vibrato,
                              float elasticity) {
    return Wobble(TweenProperty::PunchScale, node, duration, punch, vibrato, 0.0f, true, elasticity);
}

// Separates the object written, the target and an optional component, so a tween can be found by
// two different pointers.
Tween TweenEngine::ComponentTween(TweenProperty property, void* object, const void* target,
                                  const void* component, const glm::vec4& end, unsigned axisMask,
                                  float duration) {
    const std::uint32_t id = NewTween(property, object, target, duration);
    if (component != target) targets.Add(component, id);  // the target was listed when the tween was made
    // Must be stored as well as indexed, because UnindexTargets reads it later to remove the
    // second listing.
    tweens[id].component = component;
    tweens[id].end = end;
    tweens[id].axisMask = axisMask;
    return Handle(id);
}

Tween TweenEngine::ImageColor(Image& image, const Color& end, float duration) {
    // The image is both object and target, so no separate component is needed.
    return ComponentTween(TweenProperty::ImageColor, &image, &image, nullptr, Pack(end), 0b1111u, duration);
}
Tween TweenEngine::FillAmount(Image& image, float end, float duration) {
    return ComponentTween(TweenProperty::ImageFill, &image, &image, nullptr, glm::vec4(end, 0, 0, 0), kAxisX,
                          duration);
}
Tween TweenEngine::TextColor(Text& text, const Color& end, float duration) {
    return ComponentTween(TweenProperty::TextColor, &text, &text, nullptr, Pack(end), 0b1111u, duration);
}
Tween TweenEngine::FontSize(Text& text, float end, float duration) {
    return ComponentTween(TweenProperty::TextFontSize, &text, &text, nullptr, glm::vec4(end, 0, 0, 0), kAxisX,
                          duration);
}
// Rect tweens target the node too: on a UI node the rect is its transform.
Tween TweenEngine::SizeDelta(UIRect& rect, const glm::vec2& end, float duration) {
    // With the rect as component, KillTarget finds the tween by the node as well as by the rect.
    return ComponentTween(TweenProperty::RectSize, &rect, &rect.GetNode(), &rect, Pack(end), kAxisX | kAxisY,
                          duration);
}
Tween TweenEngine::AnchorPos(UIRect& rect, const glm::vec2& end, float duration) {
    return ComponentTween(TweenProperty::RectAnchoredPosition, &rect, &rect.GetNode(), &rect, Pack(end),
                          kAxisX | kAxisY, duration);
}
Tween TweenEngine::AnchorPosX(UIRect& rect, float end, float duration) {
    // Only X is a goal here, with the same property as AnchorPos but a narrower mask.
    return ComponentTween(TweenProperty::RectAnchoredPosition, &rect, &rect.GetNode(), &rect,
                          glm::vec4(end, 0, 0, 0), kAxisX, duration);
}
Tween TweenEngine::AnchorPosY(UIRect& rect, float end, float duration) {
    return ComponentTween(TweenProperty::RectAnchoredPosition, &rect, &rect.GetNode(), &rect,
                          glm::vec4(0, end, 0, 0), kAxisY, duration);
}
Tween TweenEngine::SliderValue(Slider& slider, float end, float duration) {
    return ComponentTween(TweenProperty::SliderValue, &slider, &slider, nullptr, glm::vec4(end, 0, 0, 0),
                          kAxisX, duration);
}

}  // namespace engine
