/*
 * Maps a panel type to a string literal, so the returned view stays valid for the whole run; a
 * value outside the enumerators falls through to "Unknown".
 */
#include "ui/UIPanelType.h"

std::string_view UIPanelTypeName(UIPanelType type) {
    switch (type) {
        case UIPanelType::None:
            return "None";
        case UIPanelType::LevelResult:
            return "LevelResult";
        case UIPanelType::Promo:
            return "Promo";
        case UIPanelType::Game:
            return "Game";
        case UIPanelType::UpgradeBuild:
            return "UpgradeBuild";
        case UIPanelType::ChangeLocation:
            return "ChangeLocation";
        case UIPanelType::MiniGame:
            return "MiniGame";
    }
    return "Unknown";
}
