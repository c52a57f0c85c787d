/*
 * Keeps an animated model's parameters in one flat list, where floats, bools and triggers all
 * share a float value. The Add methods declare them under the hash of their name, and the setters
 * and getters go through Find, which checks both identifier and kind and logs a mismatch. Damped
 * floats also carry a velocity from call to call, and triggers a count of how often they fired.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

const char* KindName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // Unsigned, so that the multiplication wraps around; signed overflow would be undefined. The
    // result may come out negative, which is fine for an identifier.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // Without the cast, bytes above 127 would hash differently where char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::AddFloat(std::string_view name, float initial) {
    Add(name, AnimatorParameterType::Float, initial);
}

void Animator::AddBool(std::string_view name, bool initial) {
    Add(name, AnimatorParameterType::Bool, initial ? 1.0f : 0.0f);
}

void Animator::AddTrigger(std::string_view name) {
    Add(name, AnimatorParameterType::Trigger, 0.0f);
}

void Animator::Add(std::string_view name, AnimatorParameterType type, float initial) {
    const int id = StringToHash(name);
    // Compares hashes, not names, so a different name with the same hash is refused too.
    if (HasParameter(id)) {
        Log::Warning("Animator: parameter '" + std::string(name) + "' declared twice; the first stays");
        return;
    }
    Parameter p;
    p.id = id;
    p.type = type;
    p.initial = initial;
    p.value = initial;
    // Both lists must grow together: Find and ForEachParameter use a parameter's index to get its
    // name.
    parameters.push_back(p);
    names.emplace_back(name);
}

bool Animator::HasParameter(int id) const {
    return std::any_of(parameters.begin(), parameters.end(), [id](const Parameter& p) { return p.id == id; });
}

// The pointer leads into the vector, so it must not be kept across an Add, which may reallocate.
// Callers treat null as "do nothing" or return a neutral value.
const Animator::Parameter* Animator::Find(int id, AnimatorParameterType type, const char* action) const {
    for (const Parameter& p : parameters) {
        if (p.id != id) continue;
        if (p.type == type) return &p;
        const std::string& name = names[static_cast<std::size_t>(&p - parameters.data())];
        Log::Warning(std::string("Animator: ") + action + " on '" + name + "', which is a " +
                     KindName(p.type));
        return nullptr;
    }
    Log::Warning("Animator on '" + GetNode().Name() + "': " + action + " of unknown parameter " +
                 std::to_string(id));
    return nullptr;
}

Animator::Parameter* Animator::Find(int id, AnimatorParameterType type, const char* action) {
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->Find(id, type, action));
}

void Animator::SetFloat(int id, float value) {
    if (Parameter* p = Find(id, AnimatorParameterType::Float, "SetFloat")) {
        p->value = value;
        // A later damped call then starts from rest instead of carrying on with the old speed.
        p->dampVelocity = 0.0f;
    }
}

void Animator::SetFloat(int id, float target, float dampTime, float deltaTime) {
    Parameter* p = Find(id, AnimatorParameterType::Float, "SetFloat");
    if (p == nullptr) return;
    if (deltaTime <= 0.0f) return;
    // Critically damped spring (the common smooth-damp form), settling in about dampTime.
    const float smoothTime = std::max(0.0001f, dampTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x), which keeps the step stable for long frames. From 0 at rest towards 1,
    // with a damp time of 0.1 and a frame of 0.05: x is 1, decay about 0.37, and the value moves
    // to about 0.26.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = p->value - target;
    const float temp = (p->dampVelocity + omega * change) * deltaTime;
    p->dampVelocity = (p->dampVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - p->value > 0.0f) == (output > target)) {
        output = target;
        p->dampVelocity = 0.0f;
    }
    p->value = output;
}

float Animator::GetFloat(int id) const {
    const Parameter* p = Find(id, AnimatorParameterType::Float, "GetFloat");
    return p ? p->value : 0.0f;
}

void Animator::SetBool(int id, bool value) {
    if (Parameter* p = Find(id, AnimatorParameterType::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(int id) const {
    const Parameter* p = Find(id, AnimatorParameterType::Bool, "GetBool");
    return p != nullptr && p->value != 0.0f;
}

void Animator::SetTrigger(int id) {
    if (Parameter* p = Find(id, AnimatorParameterType::Trigger, "SetTrigger")) {
        p->value = 1.0f;
        // Counted even while the trigger is still set: two calls before one ConsumeTrigger give a
        // single reaction but raise the count by 2.
        ++p->fired;
    }
}

void Animator::ResetTrigger(int id) {
    if (Parameter* p = Find(id, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = 0.0f;
}

bool Animator::GetTrigger(int id) const {
    const Parameter* p = Find(id, AnimatorParameterType::Trigger, "GetTrigger");
    return p != nullptr && p->value != 0.0f;
}

bool Animator::ConsumeTrigger(int id) {
    Parameter* p = Find(id, AnimatorParameterType::Trigger, "ConsumeTrigger");
    // An undeclared trigger and one that is not set look the same to the caller; only the first is
    // logged.
    if (p == nullptr || p->value == 0.0f) return false;
    p->value = 0.0f;
    return true;
}

int Animator::TriggerCount(int id) const {
    const Parameter* p = Find(id, AnimatorParameterType::Trigger, "TriggerCount");
    return p ? p->fired : 0;
}

// The fired counts stay, because TriggerCount covers the animator's whole life.
void Animator::Rebind() {
    for (Parameter& p : parameters) {
        p.value = p.initial;
        p.dampVelocity = 0.0f;
    }
}

}  // namespace engine
