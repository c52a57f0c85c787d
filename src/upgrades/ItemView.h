#pragma once

#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class DependencyContainer;
class PlayerPropertySet;
class PlayerStorage;
class ResourcesStorage;
namespace engine {
class Button;
class Image;
class Text;
class UIRect;
}  // namespace engine

// One shop item: a property's icon, title, level, next price and value caption, and its buy button.
// Items are pooled by the shop; a page load configures the ones it shows.
class ItemView : public engine::Component {
public:
    // The shop's two pages.
    enum class UpgradeType : std::int32_t { Upgrade = 0, Personal = 1 };

    // Where a slide-in starts and how far it overshoots before it settles.
    static constexpr float kHiddenY = -1240.0f;
    static constexpr float kOvershootY = 32.0f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr std::int64_t kVibrateMs = 20;

    PlayerStorage* playerStorageSO = nullptr;
    ResourcesStorage* resourcesStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    bool IsBusy = false;
    UpgradeType ViewType = UpgradeType::Upgrade;
    engine::UIRect* container = nullptr;
    engine::Button* buttonUpgrade = nullptr;
    engine::UIRect* tutorialHand = nullptr;
    engine::Image* upgradeIcon = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* captionText = nullptr;
    engine::Image* needResourceImage = nullptr;
    bool IsTutorial = false;
    const PlayerPropertySet* PropertySet = nullptr;

    virtual void Config(const PlayerPropertySet& propertySet, bool showTutorial, float delayToShow,
                        bool firstShow);
    // Raises the property one level and pays for it, then tells the game and reloads the page.
    virtual void Buy();
    // Back into the pool: hidden and free.
    void Reserve();

    int CurrencyLevel() const { return currencyLevel; }
    int Price() const { return price; }
    bool IsMaxLevel() const { return isMaxLevel; }

private:
    void SetUpgradeButton(const PlayerPropertySet& propertySet, bool interactable);
    void SetTutorialHand(bool show);
    void Clicked();
    engine::Routine SlideIn(float delayToShow);

    engine::RoutineHandle slideIn;
    int currencyLevel = 1;
    int price = 0;
    bool isMaxLevel = false;
    int valueCurrency = 0;
    int valueNext = 0;
};
