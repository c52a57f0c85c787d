#pragma once

#include <glm/vec2.hpp>

#include "engine/events/Hook.h"
#include "engine/input/StickAnchor.h"
#include "engine/scene/Component.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "hero/AxisOptions.h"

namespace engine {
class Camera;
class Canvas;
class UIRect;
}  // namespace engine
class DependencyContainer;

// The on-screen stick: a fixed ring with a knob that follows the thumb. Reports a 2-D input with a
// dead zone, optional axis restriction and snapping, and announces every release (which shoots).
class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler,
                 public engine::StickAnchor {
public:
    static inline engine::Hook<> PointerUpAction;

    DependencyContainer* dependencyContainerSO = nullptr;
    engine::UIRect* background = nullptr;
    engine::UIRect* handle = nullptr;

    float Horizontal() const;
    float Vertical() const;
    glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }

    float HandleRange() const { return handleRange; }
    void SetHandleRange(float value);
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value);
    ::AxisOptions AxisOptions() const { return axisOptions; }
    void SetAxisOptions(::AxisOptions value) { axisOptions = value; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool value) { snapX = value; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool value) { snapY = value; }

    void Awake() override;
    void Start() override;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    // The keyboard and the gamepad steer from the ring's centre; full deflection at the ring's rim.
    bool GetStickAnchor(glm::vec2& centre, float& radius) const override;

protected:
    // Dead zone and clamp to length 1; a derived stick may move its ring here.
    virtual void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius, engine::Camera* cam);

    float handleRange = 1.0f;
    float deadZone = 0.0f;
    ::AxisOptions axisOptions = ::AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    engine::UIRect* baseRect = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Camera* cam = nullptr;
    glm::vec2 input{0.0f};

private:
    glm::vec2 RingScreenPoint() const;
    void FormatInput();
    float SnapFloat(float value, ::AxisOptions snapAxis) const;
};
