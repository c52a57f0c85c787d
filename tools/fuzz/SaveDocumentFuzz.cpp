// libFuzzer target: any text given to the save loader either is refused or loads into a record that
// saves to a document which loads back into the same record (the second save equals the first).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    PlayerData loaded;
    if (!PlayerDataDocument::Read(text, loaded)) return 0;
    const std::string saved = PlayerDataDocument::Write(loaded);
    PlayerData reloaded;
    if (!PlayerDataDocument::Read(saved, reloaded)) std::abort();
    if (PlayerDataDocument::Write(reloaded) != saved) std::abort();
    return 0;
}
