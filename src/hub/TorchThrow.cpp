/*
 * Shows a torch and runs two tweens on it at once, a single hop and an endless spin, until Land
 * kills both.
 */
#include "hub/TorchThrow.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"

void TorchThrow::Throw(engine::Node& torch, const engine::Node& hand, const glm::vec3& pillar) {
    engine::TweenEngine& tweens = torch.GetScene().Tweens();
    torch.SetActive(true);
    tweens.KillTarget(&torch);
    torch.SetPosition(hand.Position());
    tweens.Jump(torch, pillar + glm::vec3(0.0f, kAboveTarget, 0.0f), kJumpHeight, 1, kFlightSeconds);
    // Each loop adds a further 90 degrees, about 2.7 loops in the 0.8 second flight.
    tweens.Rotate(torch, kSpinEuler, kSpinSeconds, engine::RotateMode::FastBeyond360)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetEase(engine::Ease::Flash);
}

void TorchThrow::Land(engine::Node& torch) {
    torch.GetScene().Tweens().KillTarget(&torch);
    torch.SetActive(false);
}
