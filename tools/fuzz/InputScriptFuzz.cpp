// libFuzzer target: the --input script parser takes any text; every event it keeps has a finite
// time and a position within the accepted range, in time order.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/InputScript.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    using engine::InputScript;
    const InputScript script =
        InputScript::Parse(std::string_view(reinterpret_cast<const char*>(bytes), size));
    double last = 0.0;
    for (const InputScript::Entry& entry : script.Entries()) {
        if (!std::isfinite(entry.time) || entry.time < last) std::abort();
        if (!(std::abs(entry.position.x) <= InputScript::kMaxCoordinate) ||
            !(std::abs(entry.position.y) <= InputScript::kMaxCoordinate)) {
            std::abort();
        }
        last = entry.time;
    }
    return 0;
}
