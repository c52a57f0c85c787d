#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float value) {
    fillAmount = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN counts as empty
}

}  // namespace engine
