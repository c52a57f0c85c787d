/*
 * Stores one global pixel size, flooring each side at 1: (0, 720) becomes 1 x 720.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {

int Screen::width = 1080;
int Screen::height = 1920;

void Screen::SetSize(int newWidth, int newHeight) {
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
}

}  // namespace engine
