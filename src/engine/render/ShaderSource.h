#pragma once

#include <string>

namespace engine {

// The renderer's GLSL, written once for GL 3.3 core and GLES 3.0: only the version line differs.
class ShaderSource {
public:
    static std::string VersionLine(bool desktop);
    static const char* MeshVertex();
    static const char* MeshFragment();
    // The blob shadows under models: the shapes' instances, drawn as soft discs.
    static const char* ShadowVertex();
    static const char* ShadowFragment();
    static const char* QuadVertex();
    static const char* QuadFragment();
    static const char* PlainQuadFragment();
};

}  // namespace engine
