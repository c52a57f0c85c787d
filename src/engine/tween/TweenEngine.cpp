#include "engine/tween/TweenEngine.h"

namespace engine {

void TweenEngine::Update(float, float) {}
void TweenEngine::ForgetTarget(const void*) {}

}  // namespace engine
