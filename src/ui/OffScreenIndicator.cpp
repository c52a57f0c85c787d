/*
 * Gives each registered target a box, an arrow or no marker after the frame's updates.
 * DrawIndicators projects the target to pixels, GetIndicator keeps or borrows a fitting widget,
 * and the widget is then moved to the point. A target's `indicator` pointer says which widget it
 * holds, so a widget is deactivated before that pointer is dropped. Arrow placement relies on
 * SetScreenSize having been given the screen's size.
 */
#include "ui/OffScreenIndicator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "core/DependencyContainer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Screen.h"
#include "hero/PlayerController.h"
#include "ui/HudRect.h"
#include "ui/ArrowObjectPool.h"
#include "ui/BoxObjectPool.h"
#include "ui/Indicator.h"
#include "ui/Target.h"

void OffScreenIndicator::Awake() {
    if (dependencyContainerSO != nullptr) dependencyContainerSO->OffScreenIndicator = this;
}

void OffScreenIndicator::Start() {
    SetScreenSize(engine::Screen::Size().x, engine::Screen::Size().y);
}

void OffScreenIndicator::OnEnable() {
    // The targets keep their widgets while this component is disabled, so the same ones come back
    // here.
    for (Target* target : targets) {
        if (target->indicator != nullptr) target->indicator->Activate(true);
    }
}

void OffScreenIndicator::OnDisable() {
    for (Target* target : targets) {
        if (target->indicator != nullptr) target->indicator->Activate(false);
    }
}

void OffScreenIndicator::OnDestroy() {
    // The targets may outlive this component at teardown; they must not reach back into it.
    for (Target* target : targets)
        target->indicator = nullptr;
    targets.clear();
    // Cleared only while it still points here, so another indicator registered since then stays in
    // place.
    if (dependencyContainerSO != nullptr && dependencyContainerSO->OffScreenIndicator == this)
        dependencyContainerSO->OffScreenIndicator = nullptr;
}

void OffScreenIndicator::LateUpdate() {
    DrawIndicators();
}

void OffScreenIndicator::SetScreenSize(float width, float height) {
    // A 1000 x 2000 screen with offset 0.9 gives centre (500, 1000) and bounds (450, 900): arrows
    // stay 50 pixels from the sides and 100 from the top and bottom.
    screenCentre = glm::vec3(width, height, 0.0f) * 0.5f;
    screenBounds = screenCentre * screenBoundOffset;
}

void OffScreenIndicator::ForgetTarget(Target& target) {
    if (target.indicator != nullptr) {
        target.indicator->Activate(false);
        target.indicator = nullptr;
    }
    // A target that is not in the list is left at that, so forgetting it twice does no harm.
    const auto it = std::find(targets.begin(), targets.end(), &target);
    if (it != targets.end()) targets.erase(it);
}

engine::Camera* OffScreenIndicator::MainCamera() const {
    engine::Camera* camera = dependencyContainerSO != nullptr ? dependencyContainerSO->MainCamera : nullptr;
    // The fallback covers a missing camera only; a container camera that is switched off is not
    // replaced by another one.
    if (camera == nullptr) camera = engine::Camera::Main(GetScene());
    // A switched-off camera (while loading) shows nothing.
    if (camera == nullptr || !camera->IsActiveAndEnabled()) return nullptr;
    return camera;
}

void OffScreenIndicator::DrawIndicators() {
    engine::Camera* camera = MainCamera();
    const PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    if (camera == nullptr) return;
    const glm::vec2 screen = engine::Screen::Size();
    // Worked out once per frame, as camera and screen are the same for every target.
    const engine::Camera::ScreenProjection projection = camera->ProjectionOnto(screen);
    // The widgets share a few pool parents: their world-to-local matrix is worked out once each.
    const engine::Node* lastParent = nullptr;
    glm::mat4 worldToParent(1.0f);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Target& target = *targets[i];
        const glm::vec3 position = target.GetNode().Position();
        glm::vec3 p = projection.Project(position);
        // Depth is tested too, because a point behind the camera can also land inside the screen's
        // pixels. A point exactly on the border counts as off screen.
        const bool visible = p.z > 0.0f && p.x > 0.0f && p.x < screen.x && p.y > 0.0f && p.y < screen.y;

        if (!target.GetNode().ActiveInHierarchy()) {
            // Caught: the rest of the list is drawn next frame.
            ForgetTarget(target);
            // The erase moved the next target into slot i, so going on with i + 1 would skip it.
            return;
        }

        Indicator* indicator = nullptr;
        // A box over a head-up display control would cover it: the witch under it gets none.
        const bool underHud = visible && HudRect::Covers(glm::vec2(p), glm::vec2(kHudMargin));
        if (visible && target.needBoxIndicator && !underHud) {
            p.z = 0.0f;
            indicator = GetIndicator(target, IndicatorType::BOX);
        } else if (!visible && target.needArrowIndicator) {
            float angle = 0.0f;
            // Needs the depth still in p.z to tell front from behind, and sets it to 0 itself.
            GetArrowIndicatorPositionAndAngle(p, angle);
            // Slid along the edge past any control there, with its distance label.
            const glm::vec2 clear = HudRect::PushOut(glm::vec2(p), glm::vec2(kHudMargin), screen);
            p.x = clear.x;
            p.y = clear.y;
            // The angle is from before the slide, so an arrow pushed aside keeps the direction
            // from the screen's centre.
            indicator = GetIndicator(target, IndicatorType::ARROW);
            if (indicator != nullptr)
                indicator->GetNode().SetRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
        } else if (target.indicator != nullptr) {
            // Also reached by a visible target under a control, which gives up the box it held.
            target.indicator->Activate(false);
            target.indicator = nullptr;
        }

        // Null as well when the pool had no widget to give; the target asks again next frame.
        if (indicator == nullptr) continue;
        // Measured between world positions, not in pixels; without a hero the label is cleared.
        if (target.needDistanceText && hero != nullptr) {
            indicator->SetDistanceText(glm::distance(position, hero->GetNode().Position()));
        } else {
            indicator->ClearDistanceText();
        }
        engine::Node& widget = indicator->GetNode();
        const engine::Node* parent = widget.Parent();
        if (parent == nullptr) {
            widget.SetPosition(p);
            continue;
        }
        // Only the last parent is remembered, so targets in the order A, A, B cost two inversions
        // and A, B, A three.
        if (parent != lastParent) {
            lastParent = parent;
            worldToParent = glm::inverse(parent->LocalToWorld());
        }
        widget.SetLocalPosition(glm::vec3(worldToParent * glm::vec4(p, 1.0f)));
    }
}

Indicator* OffScreenIndicator::GetIndicator(Target& target, IndicatorType type) {
    if (target.indicator != nullptr) {
        // A widget of the right type is kept from frame to frame. One of the other type is
        // released before the pool is asked, so a target never holds two.
        if (target.indicator->Type() == type) return target.indicator;
        target.indicator->Activate(false);
        target.indicator = nullptr;
    }
    IndicatorObjectPool* pool = nullptr;
    if (type == IndicatorType::BOX) {
        pool = BoxObjectPool::current;
    } else {
        pool = ArrowObjectPool::current;
    }
    Indicator* indicator = pool != nullptr ? pool->GetPooledObject() : nullptr;
    if (indicator == nullptr) return nullptr;
    target.indicator = indicator;
    indicator->Activate(true);
    return indicator;
}

void OffScreenIndicator::GetArrowIndicatorPositionAndAngle(glm::vec3& p, float& angle) const {
    // The centre's z is 0, so d.z is still the target's depth and its sign tells front from
    // behind.
    glm::vec3 d = p - screenCentre;
    // Behind the camera the projection is mirrored through the centre.
    if (d.z < 0.0f) d = -d;
    angle = std::atan2(d.y, d.x);
    const float slope = std::tan(angle);
    // First runs the line from the centre to the side edge. With centre (500, 1000) and bounds
    // (450, 900), a target at (1400, 1300) has d (900, 300) and slope 1/3, so d becomes (450, 150)
    // and the arrow sits at (950, 1150).
    if (d.x > 0.0f) {
        d = glm::vec3(screenBounds.x, screenBounds.x * slope, 0.0f);
    } else {
        d = glm::vec3(-screenBounds.x, -screenBounds.x * slope, 0.0f);
    }
    // When the side point lies too high or low, the same line is cut at the top or bottom instead.
    // A target at (800, 2800) has slope 6: the side point (450, 2700) passes 900, so d becomes
    // (150, 900) and the arrow sits at (650, 1900).
    if (d.y > screenBounds.y) {
        d = glm::vec3(screenBounds.y / slope, screenBounds.y, 0.0f);
    } else if (d.y < -screenBounds.y) {
        d = glm::vec3(-screenBounds.y / slope, -screenBounds.y, 0.0f);
    }
    p = d + screenCentre;
    p.z = 0.0f;
}
