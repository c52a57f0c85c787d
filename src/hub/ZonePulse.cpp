/*
 * Restarts a node's scale animation: it settles to scale 1 first, and the completion callback then
 * starts the endless swell.
 */
#include "hub/ZonePulse.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"

void ZonePulse::Play(engine::Node& container) {
    engine::TweenEngine& tweens = container.GetScene().Tweens();
    // Without this, a second Play would add its tweens to a loop still running on the node.
    tweens.KillTarget(&container);
    engine::Node* node = &container;
    tweens.Scale(container, 1.0f, kSettleSeconds).SetEase(engine::Ease::Flash).OnComplete([node] {
        node->GetScene()
            .Tweens()
            .Scale(*node, kPeakScale, kHalfBeatSeconds)
            .SetEase(engine::Ease::Flash)
            .SetLoops(-1, engine::LoopType::Yoyo);
    });
}
