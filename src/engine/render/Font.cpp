/*
 * Picks the default typeface by trying a fixed list of font files in order and falling back to the
 * built-in font, so the caller gets a font even on a machine without these files.
 */
#include "engine/render/Font.h"

#include "engine/log/Log.h"
#include "engine/render/BuiltInFont.h"
#include "engine/render/TrueTypeFont.h"

namespace engine {

// Order is preference, since LoadDefault stops at the first file that loads.
const std::vector<std::string>& Font::Candidates(bool bold) {
    // Debian's fonts-dejavu-core first, then the usual places of other distributions.
    static const std::vector<std::string> regular = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
        "/system/fonts/Roboto-Regular.ttf",
    };
    static const std::vector<std::string> boldFaces = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
        "/system/fonts/Roboto-Bold.ttf",
    };
    return bold ? boldFaces : regular;
}

// A null from FromFile moves the search on. Bold tries only the bold list, so without a bold face
// the result is the stroke font, even where a regular TrueType face is installed.
std::unique_ptr<Font> Font::LoadDefault(bool bold) {
    for (const std::string& path : Candidates(bold)) {
        if (auto font = TrueTypeFont::FromFile(path)) {
            Log::Info("Font: " + path);
            return font;
        }
    }
    Log::Warning(std::string("Font: no TrueType ") + (bold ? "bold " : "") +
                 "font found (install fonts-dejavu-core); using the built-in stroke font");
    return std::make_unique<BuiltInFont>();
}

}  // namespace engine
