/*
 * Puts a target on the marker list of the OffScreenIndicator found through the registry, and takes
 * it off again. The list holds plain pointers, so a target that joined must leave by RemoveTarget
 * or, at the latest, in OnDestroy.
 */
#include "ui/Target.h"

#include <algorithm>

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ui/Indicator.h"
#include "ui/OffScreenIndicator.h"

namespace {

OffScreenIndicator* Markers(const DependencyContainer* registry) {
    return registry != nullptr ? registry->OffScreenIndicator : nullptr;
}

}  // namespace

void Target::AddTarget() {
    OffScreenIndicator* markers = Markers(dependencyContainerSO);
    if (markers == nullptr) {
        // Said once: a scene without markers leaves every target unmarked alike.
        static bool reported = false;
        if (!reported)
            engine::Log::Warning("Target: no off-screen indicator in the scene; targets are not marked");
        reported = true;
        return;
    }
    std::vector<Target*>& targets = markers->targets;
    // A second entry would be drawn twice a frame, and ForgetTarget erases just one, leaving a
    // pointer to a destroyed target.
    if (std::find(targets.begin(), targets.end(), this) == targets.end()) targets.push_back(this);
}

void Target::RemoveTarget() {
    if (OffScreenIndicator* markers = Markers(dependencyContainerSO)) {
        markers->ForgetTarget(*this);
    } else if (indicator != nullptr) {
        // With no marker component to do it, the target releases its widget itself.
        indicator->Activate(false);
        indicator = nullptr;
    }
}

void Target::OnDestroy() {
    // A destroyed object must not stay in the marker list.
    if (OffScreenIndicator* markers = Markers(dependencyContainerSO)) markers->ForgetTarget(*this);
}
