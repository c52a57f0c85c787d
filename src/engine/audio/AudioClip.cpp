/*
 * Holds unfinished clips in one process-wide queue without a lock, and finishes them oldest first.
 */
#include "engine/audio/AudioClip.h"

#include <deque>

namespace engine {

namespace {

std::deque<AudioClip::Made>& Waiting() {
    static std::deque<AudioClip::Made> waiting;
    return waiting;
}

}  // namespace

void AudioClip::AddWaiting(Made made) {
    Waiting().push_back(std::move(made));
}

bool AudioClip::MakeWaiting() {
    std::deque<Made>& waiting = Waiting();
    if (waiting.empty()) return false;
    // Taken out before the wait, so work that queues another clip cannot disturb this one.
    const Made next = std::move(waiting.front());
    waiting.pop_front();
    next.wait();
    return true;
}

}  // namespace engine
