#pragma once

#include <memory>

#include <glm/mat4x4.hpp>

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

    /// Marks level geometry that stays where it is, with the same mesh and material, for as
    /// long as it is static. With instancing on, the render system merges the static renderers
    /// of alike materials into a few large meshes when that set of renderers changes.
    void SetStatic(bool isStatic) { static_ = isStatic; }
    bool IsStatic() const { return static_; }

    /// Whether it casts a shadow when its material is opaque (on by default; flat markers and
    /// decals on the floor may turn it off).
    void SetCastShadows(bool cast) { castShadows_ = cast; }
    bool CastsShadows() const { return castShadows_; }

    /// A simpler stand-in drawn into shadow maps instead of the mesh (a plain box for a
    /// bevelled one, a coarse sphere for a fine one), placed by `meshToObject` in the object's
    /// space. Null (the default) casts with the mesh itself.
    void SetShadowProxy(std::shared_ptr<const Mesh> proxy, const glm::mat4& meshToObject = glm::mat4(1.0f)) {
        shadowProxy_ = std::move(proxy);
        proxyToObject_ = meshToObject;
    }
    const Mesh* ShadowProxy() const { return shadowProxy_.get(); }
    const glm::mat4& ShadowProxyToObject() const { return proxyToObject_; }

    bool GetDrawItem(const CameraView& view, DrawItem& out) override;

  private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool static_ = false;
    bool castShadows_ = true;
    std::shared_ptr<const Mesh> shadowProxy_;
    glm::mat4 proxyToObject_{1.0f};
};

}  // namespace Engine::Render
