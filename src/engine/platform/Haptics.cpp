#include "engine/platform/Haptics.h"

namespace engine {

std::int64_t Haptics::requests = 0;

Haptics::Backend& Haptics::CurrentBackend() {
    static Backend backend;
    return backend;
}

void Haptics::SetBackend(Backend backend) { CurrentBackend() = std::move(backend); }

void Haptics::Vibrate(std::int64_t milliseconds) {
    ++requests;
    if (CurrentBackend()) CurrentBackend()(milliseconds);
}

std::int64_t Haptics::RequestCount() { return requests; }

}  // namespace engine
