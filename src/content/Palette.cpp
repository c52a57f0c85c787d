/*
 * Picks the palette colour for a resource type; the switch has no default, so a value outside its
 * cases ends at the white Text colour.
 */
#include "content/Palette.h"

engine::Color Palette::ForResource(ResourceType type) {
    switch (type) {
        case ResourceType::Coin:
            return Coin;
        case ResourceType::Witch_Deer:
            return WitchDeer;
        case ResourceType::Witch_Demon:
            return WitchDemon;
        case ResourceType::Witch_Wizard:
            return WitchWizard;
        case ResourceType::Witch_Wolf:
            return WitchWolf;
        case ResourceType::Torch:
            return Torch;
    }
    return Text;
}
