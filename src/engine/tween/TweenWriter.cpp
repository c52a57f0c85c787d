/*
 * Moves a tween's value from time to target. Capture reads the destination's current value into
 * `start` and derives `change` from it, so it has to run before any write of the same slot.
 * WriteAny then settles direction and loop offset and passes them to WriteAt, which combines
 * `start`, `change` and the eased share and stores the result through a setter, a field, a node or
 * a UI component. What `change` means depends on the property: a difference for values that add,
 * the end rotation for quaternions, zero for shakes and punches, whose motion comes from
 * ShakePath.
 */
#include "engine/tween/TweenWriter.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Node.h"
#include "engine/tween/EaseFunction.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/TweenPacking.h"
#include "engine/tween/TweenSlot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// Degrees in (-180, 180].
float ShortestTurn(float degrees) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough: 350 becomes -10, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// Keeps the components outside the axis mask at their current values.
glm::vec3 Masked(const glm::vec3& current, const glm::vec4& value, unsigned mask) {
    // With mask 0b010, only y comes from the tween; x and z are handed back as they were read, so
    // tweens on different axes of one vector can run together.
    return {(mask & 1u) ? value.x : current.x, (mask & 2u) ? value.y : current.y,
            (mask & 4u) ? value.z : current.z};
}
// The two-component form; the z bit of the mask has no effect here.
glm::vec2 Masked(const glm::vec2& current, const glm::vec4& value, unsigned mask) {
    return {(mask & 1u) ? value.x : current.x, (mask & 2u) ? value.y : current.y};
}

// The cast is unchecked: call it only for properties whose `object` was stored as a Node, and
// while that node lives.
Node& NodeOf(TweenSlot& slot) {
    return *static_cast<Node*>(slot.object);
}

// Reads the current value of whatever the property writes, packed into four floats. Jumps, shakes
// and punches read the same transform that WriteAt later sets for them. For getter tweens `custom`
// must hold the alternative that matches the property, or std::get throws.
glm::vec4 ReadStart(TweenSlot& slot) {
    switch (slot.property) {
        case TweenProperty::Float:
            if (slot.field != nullptr) return Pack(*slot.field);
            return Pack(std::get<std::function<float()>>(slot.custom)());
        case TweenProperty::Int:
            return Pack(static_cast<float>(std::get<TweenSlot::Access<int>>(slot.custom).get()));
        case TweenProperty::Vec2:
            return Pack(std::get<TweenSlot::Access<glm::vec2>>(slot.custom).get());
        case TweenProperty::Vec3:
            return Pack(std::get<TweenSlot::Access<glm::vec3>>(slot.custom).get());
        case TweenProperty::Quat:
            return Pack(std::get<TweenSlot::Access<glm::quat>>(slot.custom).get());
        case TweenProperty::Color:
            return Pack(std::get<TweenSlot::Access<Color>>(slot.custom).get());
        case TweenProperty::Position:
        case TweenProperty::Jump:
            return Pack(NodeOf(slot).Position());
        case TweenProperty::LocalPosition:
        case TweenProperty::ShakePosition:
        case TweenProperty::PunchPosition:
            return Pack(NodeOf(slot).LocalPosition());
        case TweenProperty::Euler:
            return Pack(NodeOf(slot).EulerAngles());
        case TweenProperty::LocalEuler:
        case TweenProperty::ShakeRotation:
        case TweenProperty::PunchRotation:
            return Pack(NodeOf(slot).LocalEulerAngles());
        case TweenProperty::Rotation:
        case TweenProperty::LookAt:
            return Pack(NodeOf(slot).Rotation());
        case TweenProperty::LocalRotation:
            return Pack(NodeOf(slot).LocalRotation());
        case TweenProperty::Scale:
        case TweenProperty::ShakeScale:
        case TweenProperty::PunchScale:
            return Pack(NodeOf(slot).LocalScale());
        case TweenProperty::ImageColor:
            return Pack(static_cast<Image*>(slot.object)->color);
        case TweenProperty::ImageFill:
            return Pack(static_cast<Image*>(slot.object)->FillAmount());
        case TweenProperty::TextColor:
            return Pack(static_cast<Text*>(slot.object)->color);
        case TweenProperty::TextFontSize:
            return Pack(static_cast<Text*>(slot.object)->fontSize);
        case TweenProperty::RectSize:
            return Pack(static_cast<UIRect*>(slot.object)->SizeDelta());
        case TweenProperty::RectAnchoredPosition:
            return Pack(static_cast<UIRect*>(slot.object)->AnchoredPosition());
        case TweenProperty::SliderValue:
            return Pack(static_cast<Slider*>(slot.object)->Value());
    }
    // Reached only by a property value that has no case above.
    return glm::vec4(0.0f);
}

}  // namespace

// Fixes the values that later writes interpolate between. Running it again takes a new start from
// the target's present state and, for shakes and punches, builds the path anew.
void TweenWriter::Capture(TweenSlot& slot, Random& random) {
    // Comes first because the cases below derive `change`, or a fallback rotation, from it.
    slot.start = ReadStart(slot);
    switch (slot.property) {
        case TweenProperty::Euler:
        case TweenProperty::LocalEuler:
            slot.change = slot.end - slot.start;
            // Fast turns the short way on each axis: from 350 to 10 the difference of -340 becomes
            // 20, and the tween ends at 370, the same angle as 10. Other modes keep the plain
            // difference, so 0 to 720 makes two full turns.
            if (slot.rotateMode == RotateMode::Fast) {
                slot.change = {ShortestTurn(slot.change.x), ShortestTurn(slot.change.y),
                               ShortestTurn(slot.change.z), 0.0f};
            }
            break;
        case TweenProperty::LookAt: {
            const Node& node = NodeOf(slot);
            // `end` holds a world point here, not a rotation, and the node's position is read
            // once, so later movement of either does not alter the turn.
            const glm::vec3 direction = glm::vec3(slot.end) - node.Position();
            glm::quat look = UnpackQuat(slot.start);
            // A node within about a millionth of a unit of the point has no usable direction, and
            // normalizing a zero vector would give NaN. It keeps its starting rotation instead.
            if (glm::dot(direction, direction) > 1e-12f) {
                const glm::vec3 forward = glm::normalize(direction);
                // Looking almost straight up or down makes the y axis parallel to `forward`, which
                // leaves the look rotation's sideways axis undefined; z takes over as the up
                // vector.
                const glm::vec3 up = std::abs(forward.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
                look = glm::quatLookAtLH(forward, up);
            }
            slot.change = Pack(look);  // the end rotation
            break;
        }
        case TweenProperty::Quat:
        case TweenProperty::Rotation:
        case TweenProperty::LocalRotation:
            slot.change = slot.end;  // the end rotation; quaternions interpolate, they do not add
            break;
        case TweenProperty::ShakePosition:
        case TweenProperty::ShakeRotation:
        case TweenProperty::ShakeScale:
            slot.change = glm::vec4(0.0f);
            ShakePath::BuildShake(slot, random);
            break;
        case TweenProperty::PunchPosition:
        case TweenProperty::PunchRotation:
        case TweenProperty::PunchScale:
            slot.change = glm::vec4(0.0f);
            ShakePath::BuildPunch(slot);
            break;
        default:
            // Masked tweens also get differences for axes they do not write; Masked drops those
            // lanes at write time.
            slot.change = slot.end - slot.start;
            break;
    }
}

// Writes the value for a time within one loop; `inverse` plays it backwards.
void TweenWriter::WriteAny(TweenSlot& slot, float time, int loopIndex, bool inverse) {
    // The target of a forgotten slot is being destroyed or already gone, so its pointers must not
    // be touched.
    if (slot.forgotten) return;
    // Mirrors the time before easing, so a backward loop retraces the forward curve: with duration
    // 2, time 0.5 reads the curve at 1.5.
    const float t = inverse ? slot.duration - time : time;
    // Incremental loops shift by one whole `change` per finished loop. From 0 with a change of 10,
    // halfway through loop index 2 the share is 2.5 and the value 25.
    const float loops = slot.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
    WriteAt(slot, t, Eased(slot, t), loops);
}

// `t` is the raw time within the loop, used by jumps, shakes and punches; `eased` is the curve's
// value there, and `loops` the number of whole changes to add.
void TweenWriter::WriteAt(TweenSlot& slot, float t, float eased, float loops) {
    // Each kind sums only the lanes it writes (node moves, turns and scales three of the four).
    const float share = loops + eased;
    const auto value = [&] { return slot.start + slot.change * share; };
    const auto lanes3 = [&] { return glm::vec3(slot.start) + glm::vec3(slot.change) * share; };
    const auto lane = [&] { return slot.start.x + slot.change.x * share; };
    // Uses `eased` without `loops`, so incremental loops repeat the same turn. `change` is the end
    // rotation here, and normalizing keeps the result a unit quaternion, since slerp falls back to
    // a linear mix for nearly equal inputs.
    const auto turned = [&] {
        return glm::normalize(glm::slerp(UnpackQuat(slot.start), UnpackQuat(slot.change), eased));
    };

    switch (slot.property) {
        case TweenProperty::Float:
            if (slot.field != nullptr) {
                *slot.field = lane();
            } else {
                (*slot.setFloat)(lane());
            }
            break;
        case TweenProperty::Int:
            // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2
            // and 3.5 gives 4. A bare cast would cut towards zero.
            std::get<TweenSlot::Access<int>>(slot.custom).set(static_cast<int>(std::nearbyint(lane())));
            break;
        case TweenProperty::Vec2:
            std::get<TweenSlot::Access<glm::vec2>>(slot.custom).set(glm::vec2(value()));
            break;
        case TweenProperty::Vec3:
            std::get<TweenSlot::Access<glm::vec3>>(slot.custom).set(lanes3());
            break;
        case TweenProperty::Quat:
            std::get<TweenSlot::Access<glm::quat>>(slot.custom).set(turned());
            break;
        case TweenProperty::Color:
            std::get<TweenSlot::Access<Color>>(slot.custom).set(UnpackColor(value()));
            break;
        case TweenProperty::Position: {
            // A move on every axis reads nothing: reading the world position would rebuild the
            // matrix this write is about to make stale again.
            Node& node = NodeOf(slot);
            node.SetPosition(slot.axisMask == 0b111u ? lanes3()
                                                     : Masked(node.Position(), value(), slot.axisMask));
            break;
        }
        case TweenProperty::LocalPosition: {
            Node& node = NodeOf(slot);
            // Reads the position afresh on every step, so changes made elsewhere to unmasked axes
            // survive.
            node.SetLocalPosition(Masked(node.LocalPosition(), value(), slot.axisMask));
            break;
        }
        case TweenProperty::Euler:
            NodeOf(slot).SetEulerAngles(lanes3());
            break;
        case TweenProperty::LocalEuler:
            NodeOf(slot).SetLocalEulerAngles(lanes3());
            break;
        case TweenProperty::Rotation:
        case TweenProperty::LookAt:
            NodeOf(slot).SetRotation(turned());
            break;
        case TweenProperty::LocalRotation:
            NodeOf(slot).SetLocalRotation(turned());
            break;
        case TweenProperty::Scale:
            NodeOf(slot).SetLocalScale(lanes3());
            break;
        case TweenProperty::Jump: {
            // Each hop is a parabola over its share of the time; the ease moves the ground point.
            const float hops = static_cast<float>(slot.jumpCount < 1 ? 1 : slot.jumpCount);
            // Counts hops by raw time: with two hops in 1 second, t = 0.25 gives phase 0.5. A zero
            // duration goes straight to the whole number of hops, which avoids the division and
            // counts as landed.
            const float phase = slot.duration > 0.0f ? t / slot.duration * hops : hops;
            const float p = phase - std::floor(phase);
            glm::vec3 position = lanes3();
            // The factor 4 makes the peak exactly `jumpPower`, since p(1 - p) is 0.25 at p = 0.5.
            // At whole phases p is 0, so every hop, the last included, touches the ground path.
            position.y += slot.jumpPower * 4.0f * p * (1.0f - p);
            NodeOf(slot).SetPosition(position);
            break;
        }
        case TweenProperty::ShakePosition:
        case TweenProperty::PunchPosition:
            // The sampled offset is added to the captured start, not to the present position, so
            // steps do not pile up. The path is read at raw time; `eased` and `loops` are not
            // applied.
            NodeOf(slot).SetLocalPosition(glm::vec3(slot.start) + ShakePath::Sample(slot, t));
            break;
        case TweenProperty::ShakeRotation:
        case TweenProperty::PunchRotation:
            NodeOf(slot).SetLocalEulerAngles(glm::vec3(slot.start) + ShakePath::Sample(slot, t));
            break;
        case TweenProperty::ShakeScale:
        case TweenProperty::PunchScale:
            NodeOf(slot).SetLocalScale(glm::vec3(slot.start) + ShakePath::Sample(slot, t));
            break;
        case TweenProperty::ImageColor:
            static_cast<Image*>(slot.object)->color = UnpackColor(value());
            break;
        case TweenProperty::ImageFill:
            static_cast<Image*>(slot.object)->SetFillAmount(lane());
            break;
        case TweenProperty::TextColor:
            static_cast<Text*>(slot.object)->color = UnpackColor(value());
            break;
        case TweenProperty::TextFontSize:
            static_cast<Text*>(slot.object)->fontSize = lane();
            break;
        case TweenProperty::RectSize:
            static_cast<UIRect*>(slot.object)->SetSizeDelta(glm::vec2(value()));
            break;
        case TweenProperty::RectAnchoredPosition: {
            auto* rect = static_cast<UIRect*>(slot.object);
            // Reads the present position first, so separate x and y tweens on one rect leave each
            // other's axis alone.
            rect->SetAnchoredPosition(Masked(rect->AnchoredPosition(), value(), slot.axisMask));
            break;
        }
        case TweenProperty::SliderValue:
            static_cast<Slider*>(slot.object)->SetValue(lane());
            break;
    }
}

}  // namespace engine
