/*
 * Passes a vibration request to the page's own function, if the page defines one.
 */
#include "engine/platform/BrowserVibrator.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void BrowserVibrator::Vibrate(std::int64_t milliseconds) {
#ifdef __EMSCRIPTEN__
    // Clamped before narrowing to int: -5 becomes 0, 60000 becomes 10000.
    const int ms = milliseconds > 10000 ? 10000 : static_cast<int>(milliseconds < 0 ? 0 : milliseconds);
    EM_ASM({ if (Module.pyrehuntVibrate) Module.pyrehuntVibrate($0); }, ms);
#else
    (void)milliseconds;
#endif
}

}  // namespace engine
