/*
 * Keeps enabled renderers registered in the shared render list and guards the material colour by
 * property name, warning through the log about names other than "_Color".
 */
#include "engine/render/MeshRenderer.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/render/RenderList.h"

namespace engine {

namespace {
void WarnUnknownProperty(std::string_view property) {
    // One flag serves all renderers, so after the first warning a different bad name stays silent
    // too.
    static bool warned = false;
    if (warned) return;
    warned = true;
    Log::Warning("MeshRenderer: unknown material property '" + std::string(property) + "' (only _Color)");
}
}  // namespace

void MeshRenderer::SetColor(std::string_view property, const Color& value) {
    if (property != kColorProperty) {
        WarnUnknownProperty(property);
        return;
    }
    color = value;
}

Color MeshRenderer::GetColor(std::string_view property) const {
    if (property != kColorProperty) WarnUnknownProperty(property);
    return color;
}

void MeshRenderer::OnEnable() {
    RenderList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    RenderList<MeshRenderer>::Remove(this);
}

}  // namespace engine
