#pragma once

#include <string>

namespace engine {

// The renderer's GLSL, written once for GL 3.3 core and GLES 3.0: only the version line differs.
class ShaderSource {
public:
    static std::string VersionLine(bool desktop);
    static const char* MeshVertex();
    static const char* MeshFragment();
    static const char* QuadVertex();
    static const char* QuadFragment();
};

}  // namespace engine
