/*
 * Keeps the render list in step with the component: enabling adds it, disabling removes it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderList.h"

namespace engine {

void SpriteRenderer::OnEnable() {
    RenderList<SpriteRenderer>::Add(this);
}
void SpriteRenderer::OnDisable() {
    RenderList<SpriteRenderer>::Remove(this);
}

}  // namespace engine
