#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Scene& Component::GetScene() const { return node->GetScene(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!awoken || destroyed) return;
    Scene& scene = GetScene();
    if (value && node->ActiveInHierarchy()) {
        scene.Enable(*this);
    } else if (!value) {
        scene.Disable(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!live) return {};  // an inactive component cannot run routines
    return GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (!handle) return;
    GetScene().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { GetScene().Routines().StopAll(this); }

}  // namespace engine
