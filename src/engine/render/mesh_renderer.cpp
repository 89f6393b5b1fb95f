/*
 * Fills a draw item with borrowed pointers to the shared mesh and material, or returns false when
 * there is nothing to draw.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"

namespace Engine::Render {

bool MeshRenderer::GetDrawItem(const CameraView&, DrawItem& out) {
    if (!mesh_ || !material_ || mesh_->IsEmpty())
        return false;
    out.mesh = mesh_.get();
    out.material = material_.get();
    out.objectToWorld = transform().LocalToWorldMatrix();
    return true;
}

}  // namespace Engine::Render
