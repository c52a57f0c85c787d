#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

// The parameter store of an animated model. Content declares the parameters (name, kind, initial
// value); the game sets them by identifier (StringToHash of the name, computed once); the renderer
// reads them to pose the model and consumes triggers. Setting an undeclared parameter or one of
// another kind logs a warning and changes nothing.
class Animator : public Component {
public:
    // FNV-1a of the name: stable across runs and platforms.
    static int StringToHash(std::string_view name);

    void AddFloat(std::string_view name, float initial = 0.0f);
    void AddBool(std::string_view name, bool initial = false);
    void AddTrigger(std::string_view name);
    bool HasParameter(int id) const;

    void SetFloat(int id, float value);
    // Moves the value towards `target` with critically damped smoothing that settles in about
    // `dampTime` seconds; call once per frame with that frame's time.
    void SetFloat(int id, float target, float dampTime, float deltaTime);
    float GetFloat(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetTrigger(int id);
    void ResetTrigger(int id);
    // Whether the trigger is set (not consuming it).
    bool GetTrigger(int id) const;
    // Reads and clears the trigger: whoever plays the reaction calls this.
    bool ConsumeTrigger(int id);
    // How many times SetTrigger fired this trigger since the animator was made.
    int TriggerCount(int id) const;

    // Back to the initial state: every parameter to its declared initial value, triggers cleared.
    void Rebind();

    // Every parameter, for the renderer.
    template <class F>
    void ForEachParameter(F&& visit) const {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            visit(names[i], parameters[i].type, parameters[i].value);
    }

private:
    // Looked up by id several times a frame by whoever poses the model: kept small and together,
    // the names apart.
    struct Parameter {
        int id = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float initial = 0.0f;  // bools and triggers: 0 or 1
        float value = 0.0f;
        float dampVelocity = 0.0f;
        int fired = 0;
    };

    void Add(std::string_view name, AnimatorParameterType type, float initial);
    Parameter* Find(int id, AnimatorParameterType type, const char* action);
    const Parameter* Find(int id, AnimatorParameterType type, const char* action) const;

    std::vector<Parameter> parameters;
    std::vector<std::string> names;  // of parameters[i], for the log and ForEachParameter
};

}  // namespace engine
