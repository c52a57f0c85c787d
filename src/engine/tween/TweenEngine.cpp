#include "engine/tween/TweenEngine.h"

namespace engine {

TweenEngine::TweenEngine(const Clock& clock) : clock(clock) {}
TweenEngine::~TweenEngine() = default;
void TweenEngine::Update(float, float) {}
void TweenEngine::ForgetTarget(const void*) {}

}  // namespace engine
