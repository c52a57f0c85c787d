#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "hero/HeroToolType.h"
#include "hero/ToolSet.h"

// Shows the object of the tool in the hero's hand and hides the others.
class HeroTools : public engine::Component {
public:
    std::vector<ToolSet> toolSets;

    void Awake() override;

    void ChangeTools(HeroToolType type);
    HeroToolType CurrencyToolType() const { return currencyToolType; }

private:
    HeroToolType currencyToolType = HeroToolType::None;
};
