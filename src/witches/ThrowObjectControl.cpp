/*
 * Reuses one scene node for throws: it is shown, hopped to the target by a tween and hidden again.
 */
#include "witches/ThrowObjectControl.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"

void ThrowObjectControl::Awake() {
    if (throwObject != nullptr) throwObject->SetActive(false);
}

void ThrowObjectControl::PlayThrow(const glm::vec3& _from, const glm::vec3& _to,
                                   std::function<void()> _callback) {
    if (throwObject == nullptr) {
        // Nothing to show; the hit still lands after the flight time.
        if (_callback) _callback();
        return;
    }
    engine::TweenEngine& tweens = GetScene().Tweens();
    throwObject->SetActive(true);
    // A throw started during another takes over the node, so the old tween must go before the
    // position is reset.
    tweens.KillTarget(throwObject);
    throwObject->SetPosition(_from);
    tweens.Jump(*throwObject, _to, kJumpPower, kJumps, kFlightSeconds)
        .OnComplete([this, callback = std::move(_callback)] {
            if (callback) callback();
            throwObject->SetActive(false);
        });
}

bool ThrowObjectControl::InFlight() const {
    // The active flag doubles as the flight state; it is still set while the callback runs.
    return throwObject != nullptr && throwObject->ActiveSelf();
}
