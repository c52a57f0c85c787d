/*
 * Runs one counter's number towards the item's count instead of jumping there. currencyCount is
 * the number on show, not the target: the tween made in Config reads it, steps it and rewrites the
 * label through FormatCount. Once the number has arrived, Config calls with the same count start
 * no new tween or shake.
 */
#include "ui/InventoryItemView.h"

#include <cstdio>
#include <string>

#include "ui/ShortNumber.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/InventoryItem.h"
#include "resources/ResourcesStorage.h"

void InventoryItemView::Awake() {
    GetNode().SetActive(false);
}

void InventoryItemView::FormatCount(int count, std::string& out) const {
    // The short form (39.2K) keeps a five-digit count on one line; it fits the string's own buffer.
    const std::string number = ShortNumber::Format(count);
    out.assign(countFormat);
    // The search goes on behind the inserted number: for "x{0}" and 39.2K the match is at 1 and
    // the next search starts at 6.
    for (std::size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + number.size()))
        out.replace(at, 3, number);
}

void InventoryItemView::Config(const InventoryItem& item) {
    if (currencyCount != item.Count) {
        // A call before the number has arrived starts over from the number on show: stopped at 7
        // on the way to 10, with a new count of 4, it runs down from 7.
        countTween.Kill();
        engine::TweenEngine& tweens = GetScene().Tweens();
        countTween = tweens
                         .ToInt([this] { return currencyCount; },
                                [this](int value) {
                                    currencyCount = value;
                                    if (countText != nullptr) FormatCount(value, countText->text);
                                },
                                item.Count, kCountSeconds)
                         .SetTarget(this);
        if (countText != nullptr) {
            engine::Node& textNode = countText->GetNode();
            // The old shake ends first, and its OnKill puts the scale back to 1, so shakes do not
            // build on each other.
            tweens.KillTarget(&textNode);
            tweens.ShakeScale(textNode, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true)
                .OnKill([&textNode] { textNode.SetLocalScale(glm::vec3(1.0f)); });
        }
    }
    if (iconImage != nullptr && resourcesStorageSO != nullptr) {
        const Resource* resource = resourcesStorageSO->Resources.GetResource(item.ResourceType);
        if (resource != nullptr && resource->Icon != nullptr && iconImage->sprite != resource->Icon->Name())
            iconImage->sprite = resource->Icon->Name();
    }
    if (!GetNode().ActiveSelf()) GetNode().SetActive(true);
}

void InventoryItemView::Hide() {
    if (GetNode().ActiveSelf()) GetNode().SetActive(false);
}
