#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the loader accepts before it builds a document in memory. A real save is a few kilobytes, six
// levels deep, with at most a dozen keys per object; text far beyond that comes from damage or a
// hostile file, and parsing it could exhaust the stack or take minutes (objects keep their key
// order, so each insertion looks through the keys already there).
class DocumentLimits {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 32;
    static constexpr std::size_t kMaxKeysPerObject = 256;
    static constexpr std::size_t kMaxArrayLength = 10000;

    // Empty when the text stays within the limits (whether or not it is valid JSON); otherwise why
    // not. Runs in one pass with constant stack, however the text is nested.
    static std::string Check(std::string_view text);
};
