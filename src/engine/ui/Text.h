#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label. The string keeps rich-text tags (<color=#ffcc00>, <b>, <size=40>) as written; the
// drawer reads them.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;

    Text() { color = Color::Black(); }
};

}  // namespace engine
