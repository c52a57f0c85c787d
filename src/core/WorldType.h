#pragma once

#include <string_view>

// The hub and the hunting locations.
enum class WorldType { Hub = 0, Level_01 = 1, Level_02 = 2, Level_03 = 3, Level_04 = 4, Tutorial = 5 };

// The enumerator's name, for logs and the run report ("Unknown" outside the enumeration).
std::string_view WorldTypeName(WorldType type);
