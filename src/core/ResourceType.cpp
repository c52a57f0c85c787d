/*
 * Maps resource types to string literals, so the returned view stays valid for the whole run.
 */
#include "core/ResourceType.h"

std::string_view ResourceTypeName(ResourceType type) {
    switch (type) {
        case ResourceType::Coin: return "Coin";
        case ResourceType::Witch_Deer: return "Witch_Deer";
        case ResourceType::Witch_Demon: return "Witch_Demon";
        case ResourceType::Witch_Wizard: return "Witch_Wizard";
        case ResourceType::Witch_Wolf: return "Witch_Wolf";
        case ResourceType::Torch: return "Torch";
    }
    // Reached only by a number cast to the type, since the switch covers every enumerator.
    return "Unknown";
}
