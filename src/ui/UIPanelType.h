#pragma once

#include <cstdint>
#include <string_view>

enum class UIPanelType : std::int32_t {
    None = 0,
    LevelResult = 1,
    Promo = 2,
    Game = 3,
    UpgradeBuild = 4,
    ChangeLocation = 5,
    MiniGame = 6,
};

// The enumerator's name, for logs and the run report.
std::string_view UIPanelTypeName(UIPanelType type);
