#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace Engine::Render {

/// Collects vertices and triangles and turns them into a `Mesh`. Triangles added with a
/// facing direction are wound so that their front side faces it, whatever order the corners
/// came in; this keeps procedural shapes right in the left-handed world.
class MeshBuilder {
  public:
    /// Adds a vertex and returns its index.
    std::uint32_t AddVertex(const Vertex& v);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Adds the triangle wound so that its front faces `facing` (any length).
    void AddTriangleFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& facing);
    /// Adds a flat quad p0..p3 (in order around its edge) with normal `normal`.
    void AddQuad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                 const glm::vec3& normal, const glm::vec4& color = glm::vec4(1.0f));
    /// Sets the colour of every vertex added so far.
    void SetColor(const glm::vec4& color);
    /// Sets the ambient occlusion of every vertex added so far (1 open, 0 closed).
    void SetOcclusion(float occlusion);
    /// Bakes contact darkening where a shape meets the floor: vertices at `groundY` (or below)
    /// keep `darkest` of their ambient light, rising linearly to all of it at `height` above.
    /// Multiplies what each vertex had, so shapes built in parts can be darkened in turn.
    void DarkenTowardsGround(float groundY, float height, float darkest);

    std::size_t VertexCount() const { return vertices_.size(); }
    /// Writes the collected geometry into `mesh` (replacing it) and keeps the builder's content.
    void WriteTo(Mesh& mesh) const;
    std::shared_ptr<Mesh> Build() const;
    void Clear();

  private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace Engine::Render
