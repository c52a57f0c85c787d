/*
 * Keeps started routines in a vector and steps them against one clock. Start runs a routine to its
 * first wait, and ResumeReady goes through the list once per call, resuming those whose wait is
 * over. Stopped or finished routines are first only marked; Compact then removes and destroys
 * them. The running counter holds Compact back during a resume, so a routine can stop itself
 * without its frame being freed under it.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/time/Clock.h"

namespace engine {
namespace {

// Timed waits end on the first frame whose time reaches the target; the tolerance absorbs the
// rounding of a sum of fixed steps.
constexpr double kTimeTolerance = 1e-6;

const Clock*& ActiveClock() {
    static const Clock* active = nullptr;
    return active;
}

}  // namespace

const Clock& RoutineScheduler::CurrentClock() {
    assert(ActiveClock() != nullptr && "a routine waited outside a scheduler");
    return *ActiveClock();
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries) {
        if (e.handle) e.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const std::uint64_t id = nextId++;
    entries.push_back(Entry{id, owner, h, false});
    Resume(entries.size() - 1);
    if (!running) Compact();
    // A routine that ended within its first run still gets an id, for which IsRunning returns
    // false.
    return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (Entry& e : entries) {
        if (e.id == handle.id && !e.stopped) {
            e.stopped = true;
            hasDead = true;
        }
    }
    if (!running) Compact();
}

// A routine that stops its own owner is only marked here: it runs on to its next wait and is not
// resumed after that.
void RoutineScheduler::StopAll(const void* owner) {
    for (Entry& e : entries) {
        if (e.owner == owner && !e.stopped) {
            e.stopped = true;
            hasDead = true;
        }
    }
    if (!running) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::Ready(const RoutineWait& wait) const {
    // Nothing started in this frame is resumed again in this frame.
    if (wait.startFrame >= clock.FrameCount()) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            // A time of 0.9999999999999999, which ten steps of 0.1 add up to, still ends a wait
            // for 1.0.
            return clock.Time() + kTimeTolerance >= wait.resumeAt;
        case RoutineWait::Kind::RealSeconds:
            return clock.RealTime() + kTimeTolerance >= wait.resumeAt;
        case RoutineWait::Kind::Until:
            // An empty condition counts as met.
            return !wait.condition || wait.condition();
    }
    return true;
}

void RoutineScheduler::Resume(std::size_t index) {
    // A Start called inside a routine nests here, so the outer clock must be put back afterwards.
    const Clock* previous = ActiveClock();
    ActiveClock() = &clock;
    ++running;
    // Copied out, because a routine that starts another can reallocate entries and invalidate a
    // reference into it.
    Routine::Handle h = entries[index].handle;
    h.promise().wait = RoutineWait{};
    h.resume();
    --running;
    ActiveClock() = previous;
    // `entries` may have grown during the resume; find the entry again by handle.
    if (h.done()) {
        for (Entry& e : entries) {
            if (e.handle == h) {
                e.stopped = true;
                hasDead = true;
            }
        }
    }
}

void RoutineScheduler::ResumeReady() {
    // Taken before the loop: routines started by a resumed one are appended past this count and
    // have already had their first run.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].stopped) continue;
        if (!Ready(entries[i].handle.promise().wait)) continue;
        Resume(i);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!hasDead || running) return;
    // Reset before the destroys, so that a Stop from a destructor below can set it again for the
    // next Compact.
    hasDead = false;
    // Destroying a frame may run destructors that stop other routines; collect first and keep
    // compaction from re-entering meanwhile.
    deadHandles.clear();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) {
                                     if (!e.stopped) return false;
                                     deadHandles.push_back(e.handle);
                                     return true;
                                 }),
                  entries.end());
    ++running;
    for (Routine::Handle h : deadHandles) h.destroy();
    --running;
    deadHandles.clear();
}

}  // namespace engine
