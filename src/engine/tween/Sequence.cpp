/*
 * Lays out a sequence's timeline by editing the slot behind the handle. Each method asks the
 * engine for the editable slot first; without one it changes nothing and still returns the handle,
 * so a chain of calls carries on. Tweens are handed to the engine's Place, while intervals and
 * callbacks are worked out here.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenEngine.h"

namespace engine {

Sequence& Sequence::Append(Tween tween) {
    if (SequenceSlot* slot = engine != nullptr ? engine->EditableSequence(*this) : nullptr) {
        engine->Place(*slot, slot->duration, tween);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (SequenceSlot* slot = engine != nullptr ? engine->EditableSequence(*this) : nullptr) {
        // Intervals and appended callbacks leave lastAddedTime alone, so a Join after them still
        // lines up with the last tween.
        engine->Place(*slot, slot->lastAddedTime, tween);
    }
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    if (SequenceSlot* slot = engine != nullptr ? engine->EditableSequence(*this) : nullptr) {
        engine->Place(*slot, time, tween);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceSlot* slot = engine != nullptr ? engine->EditableSequence(*this) : nullptr) {
        slot->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    SequenceSlot* slot = engine != nullptr ? engine->EditableSequence(*this) : nullptr;
    if (slot == nullptr || seconds <= 0.0f) return *this;
    // Entries, duration and lastAddedTime must shift together, or a later Append or Join would
    // land too early.
    for (SequenceSlot::Entry& entry : slot->entries)
        entry.time += seconds;
    slot->duration += seconds;
    slot->lastAddedTime += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    if (SequenceSlot* slot = engine != nullptr ? engine->EditableSequence(*this) : nullptr) {
        return InsertCallback(slot->duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback callback) {
    SequenceSlot* slot = engine != nullptr ? engine->EditableSequence(*this) : nullptr;
    if (slot == nullptr || !callback) return *this;
    SequenceSlot::Entry entry;
    entry.time = std::max(0.0f, time);
    entry.callback = std::move(callback);
    // A callback at 2 in a sequence of 1.5 stretches it to 2, so the timeline reaches it.
    slot->duration = std::max(slot->duration, entry.time);
    slot->entries.push_back(std::move(entry));
    return *this;
}

}  // namespace engine
