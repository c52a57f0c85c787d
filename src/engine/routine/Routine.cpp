/*
 * Records what a suspended coroutine waits for and manages who owns its frame. Each await_suspend
 * fills the wait record in the promise, which the scheduler's Ready reads on later frames. The
 * clock comes from RoutineScheduler::CurrentClock, so these awaits need a scheduler that is
 * resuming the routine.
 */
#include "engine/routine/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Clock.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    std::fputs("fatal: exception escaped a routine\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Without this the frame held so far would leak.
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineWait& wait = h.promise().wait;
    wait.kind = RoutineWait::Kind::NextFrame;
    wait.startFrame = RoutineScheduler::CurrentClock().FrameCount();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    const Clock& clock = RoutineScheduler::CurrentClock();
    RoutineWait& wait = h.promise().wait;
    wait.kind = RoutineWait::Kind::GameSeconds;
    wait.startFrame = clock.FrameCount();
    // The target is absolute: a 0.5 s wait begun at 2.0 ends at 2.5.
    wait.resumeAt = clock.Time() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    const Clock& clock = RoutineScheduler::CurrentClock();
    RoutineWait& wait = h.promise().wait;
    wait.kind = RoutineWait::Kind::RealSeconds;
    wait.startFrame = clock.FrameCount();
    wait.resumeAt = clock.RealTime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    RoutineWait& wait = h.promise().wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.startFrame = RoutineScheduler::CurrentClock().FrameCount();
    // The promise keeps the condition, because the scheduler calls it from there.
    wait.condition = std::move(condition);
}

}  // namespace engine
