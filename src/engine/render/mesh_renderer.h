#pragma once

#include <memory>

#include "engine/render/renderer.h"

namespace Engine::Render {

/// Draws a mesh with a material at its object's transform. Meshes and materials are shared
/// assets: many renderers may hold the same one.
class MeshRenderer : public Renderer {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const Mesh* GetMesh() const { return mesh_.get(); }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    Material* GetMaterial() const { return material_.get(); }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    bool GetDrawItem(const CameraView& view, DrawItem& out) override;

  private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace Engine::Render
