/*
 * Keeps an enabled shadow in the render list for its type, and takes it out on disabling.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/RenderList.h"

namespace engine {

void BlobShadow::OnEnable() {
    RenderList<BlobShadow>::Add(this);
}
void BlobShadow::OnDisable() {
    RenderList<BlobShadow>::Remove(this);
}

}  // namespace engine
