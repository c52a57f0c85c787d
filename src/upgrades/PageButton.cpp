/*
 * Animates a shop tab between its shown and its default look and routes its clicks to a single
 * listener. The running tweens are kept in fields so that the next Show can stop them.
 */
#include "upgrades/PageButton.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

// Without a button the tint, caption and height are left alone, but the notice marker and the hand
// are still set. Old tweens are killed first; otherwise switching pages twice within half a second
// would leave two tweens pulling one colour opposite ways.
void PageButton::Show(bool show, bool notify, bool hand) {
    if (button != nullptr) {
        engine::TweenEngine& tweens = button->GetNode().GetScene().Tweens();
        colorTween.Kill();
        if (auto* image = button->GetNode().GetComponent<engine::Image>())
            colorTween = tweens.ImageColor(*image, show ? colorInteractable : colorDefault, kTintSeconds);
        textColorTween.Kill();
        heightTween.Kill();
        fontTween.Kill();
        if (buttonText != nullptr) {
            textColorTween =
                tweens.TextColor(*buttonText, show ? textInterectable : textDefault, kTintSeconds);
            fontTween = tweens.FontSize(
                *buttonText, static_cast<float>(show ? fontSizeInteracted : fontSizeDefault), kSizeSeconds);
        }
        if (layoutElement != nullptr) {
            engine::LayoutElement* element = layoutElement;
            heightTween =
                tweens
                    .To(element->preferredHeight,
                        static_cast<float>(show ? layoutHeightInteracted : layoutHeightDefault), kSizeSeconds)
                    .SetTarget(element);
        }
    }
    if (notifyTransform != nullptr) notifyTransform->GetNode().SetActive(notify);
    if (handTransform != nullptr) handTransform->GetNode().SetActive(hand);
}

// Clears every listener, whoever owns it, so repeated calls still leave one action per click.
// Without a button the action is dropped.
void PageButton::SetListner(const void* owner, std::function<void()> action) {
    if (button == nullptr) return;
    button->OnClickAction.Clear();
    button->OnClickAction.AddListener(owner, std::move(action));
}
