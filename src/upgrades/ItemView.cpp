/*
 * Fills a pooled shop item from the player's record and carries out its purchase. Config stores
 * the level, price and property that a later click relies on, so it has to run before Buy. Both
 * take their figures from UpgradeOffer, and Buy asks it again because the record may have changed
 * in between. A purchase writes the record first and then raises events, through which the rest of
 * the game hears of it.
 */
#include "upgrades/ItemView.h"

#include <string>

#include "ui/ShortNumber.h"
#include "effects/SoundManager.h"
#include "core/DependencyContainer.h"
#include "core/PlayerPropertySet.h"
#include "effects/ParticleController.h"
#include "effects/VibrationController.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "hero/PlayerController.h"
#include "persistence/PlayerStorage.h"
#include "resources/ResourcesStorage.h"
#include "upgrades/UIUpgradeBuild.h"
#include "upgrades/UpgradeOffer.h"

namespace {

// The burst of a purchase rises a little over the hero's feet.
constexpr float kParticleHeight = 0.15f;

// The key must be three characters long, as "{0}" is, since exactly three are replaced. The search
// goes on behind the inserted value, so a value that contains the key cannot loop forever.
void Replace(std::string& text, const char* key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, 3, value);
}

}  // namespace

void ItemView::Reserve() {
    IsBusy = false;
    GetNode().SetActive(false);
}

// Keeps a pointer to propertySet, which must outlive the item's use of it. Without a record
// PropertySet becomes null, which makes Buy refuse.
void ItemView::Config(const PlayerPropertySet& propertySet, bool showTutorial, float delayToShow,
                      bool firstShow) {
    IsBusy = true;
    GetNode().SetActive(true);
    if (playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) {
        engine::Log::Error("Shop item has no player record; it shows nothing to buy");
        PropertySet = nullptr;
        if (buttonUpgrade != nullptr) buttonUpgrade->interactable = false;
        return;
    }
    const UpgradeOffer offer = UpgradeOffer::Of(propertySet, *playerStorageSO->ConcretePlayerData);
    currencyLevel = offer.Level;
    price = offer.Price;
    isMaxLevel = offer.IsMaxLevel;
    valueCurrency = propertySet.GetValueByLevel(currencyLevel);
    valueNext = propertySet.GetValueByLevel(currencyLevel + 1);

    SetTutorialHand(showTutorial);
    PropertySet = &propertySet;
    IsTutorial = showTutorial;

    if (upgradeIcon != nullptr && propertySet.PropertyIcon != nullptr)
        upgradeIcon->sprite = propertySet.PropertyIcon->Name();
    if (titleText != nullptr) titleText->text = propertySet.Title;
    if (levelText != nullptr) levelText->text = isMaxLevel ? "MAX" : "lv " + std::to_string(currencyLevel);
    if (priceText != nullptr) priceText->text = isMaxLevel ? "-" : ShortNumber::Format(price);
    if (needResourceImage != nullptr && resourcesStorageSO != nullptr) {
        const Resource* resource = resourcesStorageSO->Resources.GetResource(propertySet.NeedResourceType);
        if (resource != nullptr && resource->Icon != nullptr)
            needResourceImage->sprite = resource->Icon->Name();
    }
    if (captionText != nullptr) {
        std::string caption = propertySet.CaptionFormatString;
        Replace(caption, "{0}", std::to_string(valueCurrency));
        // The second placeholder is the gain, not the next value: 10 now and 15 next gives 5.
        Replace(caption, "{1}", isMaxLevel ? std::string("max") : std::to_string(valueNext - valueCurrency));
        captionText->text = std::move(caption);
    }
    SetUpgradeButton(propertySet, true);
    if (buttonUpgrade != nullptr) {
        // A pooled item is configured again and again; without the clearing, one tap would buy
        // once for each earlier Config.
        buttonUpgrade->OnClickAction.Clear();
        buttonUpgrade->OnClickAction.Add(this, &ItemView::Clicked);
    }
    if (firstShow) {
        // An earlier slide may still be waiting out its delay and would throw the item back to its
        // hidden position.
        StopRoutine(slideIn);
        slideIn = StartRoutine(SlideIn(delayToShow));
    }
}

// Reads price and isMaxLevel, so Config sets them first, and needs the record Config has checked.
// Holding exactly the price is enough: 50 held buys at 50, 49 does not.
void ItemView::SetUpgradeButton(const PlayerPropertySet& propertySet, bool interactable) {
    if (buttonUpgrade == nullptr) return;
    const int held =
        playerStorageSO->ConcretePlayerData->PlayerInventory.GetResourceCount(propertySet.NeedResourceType);
    buttonUpgrade->interactable = interactable && held >= price && !isMaxLevel;
}

void ItemView::SetTutorialHand(bool show) {
    if (tutorialHand != nullptr) tutorialHand->GetNode().SetActive(show);
}

// The click sound and the vibration come even when Buy refuses.
void ItemView::Clicked() {
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    Buy();
    VibrationController::Vibrate(kVibrateMs);
}

void ItemView::Buy() {
    if (PropertySet == nullptr || playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) {
        engine::Log::Error("Shop item bought with nothing configured; nothing is bought");
        return;
    }
    PlayerData& record = *playerStorageSO->ConcretePlayerData;
    // Coins may have gone since the item was shown; the purchase asks the same question as the button.
    const UpgradeOffer offer = UpgradeOffer::Of(*PropertySet, record);
    // The level must still be the one shown, because the lines below write currencyLevel + 1 and
    // charge the price stored with it.
    if (!offer.CanBuy || offer.Level != currencyLevel) {
        engine::Log::Warning("Shop: " + PropertySet->Title + " cannot be bought now; nothing is bought");
        if (buttonUpgrade != nullptr) buttonUpgrade->interactable = false;
        return;
    }
    // Read before the events, whose listeners may configure this item anew.
    const PlayerPropertyType type = PropertySet->PlayerPropertyType;
    const UpgradeType page = ViewType;
    // Level and payment are both in the record before any event, so listeners that read it see the
    // finished purchase.
    record.PlayerPropertiesValues.UpgradeProperty(type, currencyLevel + 1);
    record.PlayerInventory.DropResource(PropertySet->NeedResourceType, price);
    IsTutorial = false;
    SetTutorialHand(false);
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::UpgradeBought);
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Raise(type);
    UIUpgradeBuild::OnUpdateWindowAction.Raise(page, false);
    if (dependencyContainerSO != nullptr && dependencyContainerSO->PlayerController != nullptr) {
        const glm::vec3 at = dependencyContainerSO->PlayerController->GetNode().Position() +
                             glm::vec3(0.0f, kParticleHeight, 0.0f);
        ParticleController::PlayParticleAction.Raise(at, ParticleType::PlayerUpgrade);
    }
}

// The item is put out of sight before the wait, so it does not show in place during its delay.
engine::Routine ItemView::SlideIn(float delayToShow) {
    if (container == nullptr) co_return;
    container->SetAnchoredPosition({0.0f, kHiddenY});
    co_await engine::WaitSeconds{delayToShow};
    engine::TweenEngine& tweens = GetScene().Tweens();
    tweens.KillTarget(container);
    engine::UIRect* rect = container;
    // Rises from -1240 to 32 in 0.3 s, then settles at 0 in another 0.1 s. The callback runs after
    // this routine has ended, so it holds its own copy of the pointer.
    tweens.AnchorPosY(*rect, kOvershootY, kSlideSeconds).OnComplete([rect, &tweens] {
        tweens.AnchorPosY(*rect, 0.0f, kSettleSeconds);
    });
}
