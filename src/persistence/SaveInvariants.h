#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PlayerData;

// The sums every saved document must keep, whatever moment it was written at: each witch that was
// ever put into a cage is in exactly one place — still in a cage, on a pillar, or burned. Tests, the
// soak and the kill harness run every document they see through it.
class SaveInvariants {
public:
    // One line per broken sum; empty when the record is sound.
    static std::vector<std::string> Check(const PlayerData& data);
    // Witches the record holds anywhere: still in the location, carried, caged, on a pillar or
    // burned. Between two level changes only a catch moves one from one place to another, so with the
    // witches still flying into the backpack added it stays the same.
    static std::int64_t WitchesAccounted(const PlayerData& data);
    // The same for a saved document; an unreadable document is one broken line.
    static std::vector<std::string> CheckDocument(std::string_view text);
};
