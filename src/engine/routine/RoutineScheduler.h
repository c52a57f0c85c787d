#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Clock;

// Runs the routines of one scene. A routine runs at once up to its first wait, then is resumed once
// per frame, in the order the routines were started, when its wait is over.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(const void* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // The frame's routine step.
    void ResumeReady();

    // The clock every wait reads; awaitables reach it through the running scheduler.
    static const Clock& CurrentClock();

private:
    struct Entry {
        std::uint64_t id = 0;
        const void* owner = nullptr;
        Routine::Handle handle;
        bool stopped = false;
    };

    bool Ready(const RoutineWait& wait) const;
    void Resume(std::size_t index);
    void Compact();

    const Clock& clock;
    std::vector<Entry> entries;
    std::vector<Routine::Handle> deadHandles;  // reused so that ending a routine does not allocate
    std::uint64_t nextId = 1;
    int running = 0;  // depth of resumes in progress; handles are freed only outside them
    bool hasDead = false;
};

}  // namespace engine
