#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// What the loader accepts while it builds a document in memory. A real save is a few kilobytes, six
// levels deep, with at most a dozen keys per object; text far beyond that comes from damage or a
// hostile file, and parsing it could exhaust the stack or take minutes (objects keep their key
// order, so each insertion looks through the keys already there).
class DocumentLimits {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 32;
    static constexpr std::size_t kMaxKeysPerObject = 256;
    static constexpr std::size_t kMaxArrayLength = 10000;

    // Parses `text` into `root` in one pass that stops at the first value breaking a limit: then the
    // answer says which limit and `root` is discarded. Otherwise the answer is empty and `root` holds
    // the document, or is discarded when the text is not valid JSON. The stack stays constant however
    // the text is nested.
    static std::string Parse(std::string_view text, nlohmann::ordered_json& root);
};
