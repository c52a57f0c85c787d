#pragma once

#include <string_view>

// Everything the player can hold. Caught witches are resources too: one unit per witch.
enum class ResourceType {
    Coin = 0,
    Witch_Deer = 1,
    Witch_Demon = 2,
    Witch_Wizard = 3,
    Witch_Wolf = 4,
    Torch = 5
};

// The enumerator's name, for logs and the run report.
std::string_view ResourceTypeName(ResourceType type);
