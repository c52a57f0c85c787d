#include "witches/WitchTestRig.h"

#include "witches/WitchLocationState.h"

namespace witch_test {

bool WitchTestRig::SettleStanding(Witch& witch, double maxSeconds) {
    const double until = Now() + maxSeconds;
    // Arrival clears the target; the next frame the agent reports no speed.
    while (Now() < until) {
        Step();
        if (witch.WitchLocationState()->LocationPosTarget() == glm::vec3(0.0f) && witch.AgentSpeed() == 0.0f)
            return true;
    }
    return false;
}

}  // namespace witch_test
