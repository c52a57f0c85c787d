/*
 * Turns pointer positions into a vector measured in ring radii, which Horizontal and Vertical then
 * read with optional snapping. Each press or drag runs the same chain: offset from the ring's
 * centre, axis restriction, dead zone and clamp, knob placement. Start has to run first, since it
 * finds the canvas without which drags are ignored.
 */
#include "hero/Joystick.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

void Joystick::SetHandleRange(float value) {
    handleRange = std::abs(value);
}

void Joystick::SetDeadZone(float value) {
    deadZone = std::abs(value);
}

void Joystick::Awake() {
    if (dependencyContainerSO == nullptr) {
        engine::Log::Error("The Joystick has no registry to register in");
        return;
    }
    dependencyContainerSO->CurrencyJoystick = this;
}

void Joystick::Start() {
    handleRange = std::abs(handleRange);
    deadZone = std::abs(deadZone);
    baseRect = GetNode().GetComponent<engine::UIRect>();
    canvas = engine::Canvas::Enclosing(GetNode());
    if (canvas == nullptr) engine::Log::Error("The Joystick is not placed inside a canvas");
    const glm::vec2 center(0.5f, 0.5f);
    // RingScreenPoint takes the node's position as the ring's centre, which holds only with a
    // centred pivot.
    if (background != nullptr) background->SetPivot(center);
    if (handle != nullptr) handle->Set(center, center, center, glm::vec2(0.0f), handle->SizeDelta());
}

void Joystick::OnPointerDown(const engine::PointerEvent& event) {
    OnDrag(event);
}

void Joystick::OnDrag(const engine::PointerEvent& event) {
    if (canvas == nullptr || background == nullptr || handle == nullptr) return;
    // Screen canvases draw without a camera: their world units are screen pixels.
    cam = nullptr;
    const glm::vec2 position = RingScreenPoint();
    const glm::vec2 radius = background->Size() / 2.0f;
    // Pointer positions are in pixels and the radius in canvas units, hence the scale factor. With
    // radius 100 and scale 2, a pointer 100 pixels to the right gives 0.5, and at handleRange 1
    // the knob moves 50 units.
    input = (event.position - position) / (radius * canvas->ScaleFactor());
    // Restricting the axes before measuring keeps movement on a disabled axis from passing the
    // dead zone.
    FormatInput();
    const float magnitude = glm::length(input);
    HandleInput(magnitude, magnitude > 1e-5f ? input / magnitude : glm::vec2(0.0f), radius, cam);
    handle->SetAnchoredPosition(input * radius * handleRange);
}

glm::vec2 Joystick::RingScreenPoint() const {
    const glm::vec3 world = background->GetNode().Position();
    return {world.x, world.y};
}

bool Joystick::GetStickAnchor(glm::vec2& centre, float& radius) const {
    if (canvas == nullptr || background == nullptr || !IsActiveAndEnabled()) return false;
    centre = RingScreenPoint();
    radius = background->Size().x / 2.0f * canvas->ScaleFactor();
    return true;
}

void Joystick::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2, engine::Camera*) {
    if (magnitude <= deadZone) {
        input = glm::vec2(0.0f);
    } else if (magnitude > 1.0f) {
        input = normalised;
    }
}

void Joystick::OnPointerUp(const engine::PointerEvent&) {
    // The input is cleared before the hook is raised, so a listener that reads Direction gets
    // zero; an aim must be captured earlier.
    input = glm::vec2(0.0f);
    if (handle != nullptr) handle->SetAnchoredPosition(glm::vec2(0.0f));
    PointerUpAction.Raise();
}

void Joystick::FormatInput() {
    if (axisOptions == ::AxisOptions::Horizontal) {
        input.y = 0.0f;
    } else if (axisOptions == ::AxisOptions::Vertical) {
        input.x = 0.0f;
    }
}

float Joystick::Horizontal() const {
    return snapX ? SnapFloat(input.x, ::AxisOptions::Horizontal) : input.x;
}

float Joystick::Vertical() const {
    return snapY ? SnapFloat(input.y, ::AxisOptions::Vertical) : input.y;
}

float Joystick::SnapFloat(float value, ::AxisOptions snapAxis) const {
    if (value == 0.0f) return value;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    // With a single axis enabled there is no diagonal to weigh, so any nonzero value snaps to
    // full.
    if (axisOptions != ::AxisOptions::Both) return sign;
    float angle = 0.0f;
    const float length = glm::length(input);
    if (length > 1e-15f) {
        const float cosine = glm::clamp(input.y / length, -1.0f, 1.0f);
        angle = glm::degrees(std::acos(cosine));
    }
    // The angle is measured from straight up, 0 to 180 degrees. Input (0.3, 0.9) is about 18
    // degrees, so horizontal snaps to 0 and vertical to 1; at 45 degrees both snap to 1.
    if (snapAxis == ::AxisOptions::Horizontal) return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
    if (snapAxis == ::AxisOptions::Vertical) return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
    return value;
}
