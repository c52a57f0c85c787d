#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A file replaced in one step: the bytes go to a temporary file beside it, reach the disk, and are
// renamed over the old one. A crash, a full disk or a power cut leaves the old file or the new one,
// never a cut-off one.
class AtomicFile {
public:
    // False, with the old file untouched and `error` saying why, when the bytes did not all land.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);
    // The whole file when it is a regular file of at most `maxBytes`; nothing otherwise.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes);
};

}  // namespace engine
