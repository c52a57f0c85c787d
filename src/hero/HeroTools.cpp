/*
 * Hides all tool objects before showing the first set of the requested type, so an object shared
 * by several sets still ends up visible.
 */
#include "hero/HeroTools.h"

#include "engine/scene/Node.h"

void HeroTools::Awake() {
    ChangeTools(HeroToolType::Weapon);
}

void HeroTools::ChangeTools(HeroToolType type) {
    for (const ToolSet& set : toolSets) {
        if (set.ToolObject != nullptr) set.ToolObject->SetActive(false);
    }
    for (const ToolSet& set : toolSets) {
        if (set.HeroToolType != type) continue;
        if (set.ToolObject != nullptr) set.ToolObject->SetActive(true);
        break;
    }
    currencyToolType = type;
}
