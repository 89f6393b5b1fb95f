#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine::Render {

/// One vertex of a mesh: position and normal in the mesh's own space (world units), texture
/// coordinate, a colour that multiplies the material colour, and how much of the ambient light
/// reaches it (1 open, 0 fully occluded): contact darkening baked into the geometry, which the
/// lit shader reads.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    float occlusion = 1.0f;
};

/// Axis-aligned box in a mesh's own space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

/// Triangle list on the CPU. The graphics device uploads it when its `Version` changes, so a
/// dynamic mesh (a view cone, a trail) is simply rebuilt with `SetData` every frame.
///
/// Triangles are wound clockwise when seen from their front side (left-handed world).
class Mesh {
  public:
    Mesh();
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    /// Replaces the geometry. Indices must be a multiple of three and address existing vertices.
    void SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    /// Like `SetData`, but swaps the geometry with the given vectors, which then hold the old
    /// geometry: a mesh rebuilt every frame reuses its storage instead of allocating anew.
    void SwapData(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices);
    /// Like `SwapData` for the vertices alone: the triangles stay, so a mesh whose vertices
    /// move but whose triangles do not skips checking its indices again.
    void SwapVertices(std::vector<Vertex>& vertices);
    void Clear();
    /// Sets every vertex normal to the area-weighted average of the front sides of the
    /// triangles that use it (vertices no triangle uses keep +y).
    void RecalculateNormals();

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
    bool IsEmpty() const { return indices_.empty(); }
    /// The box around the vertices, measured on the first ask after the vertices changed: a
    /// mesh rebuilt every frame but never drawn (headless, culled) never pays for it.
    const Bounds& LocalBounds() const;

    /// Marks geometry that changes often, so the device keeps a streaming buffer for it.
    void SetDynamic(bool dynamic) { dynamic_ = dynamic; }
    bool IsDynamic() const { return dynamic_; }

    /// Increases on every change of the geometry.
    std::uint64_t Version() const { return version_; }
    /// A token that lives as long as this mesh; GPU caches hold it weakly to drop dead entries.
    std::weak_ptr<const void> LifeToken() const { return life_.token; }

  private:
    void TakeVertices(std::vector<Vertex>& vertices);

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint32_t largestIndex_ = 0;
    mutable Bounds bounds_;
    mutable bool boundsStale_ = false;
    bool dynamic_ = false;
    std::uint64_t version_ = 1;
    // A copy is another mesh: it gets its own token.
    struct Life {
        std::shared_ptr<const void> token = std::make_shared<int>(0);
        Life() = default;
        Life(const Life&) : Life() {}
        Life& operator=(const Life&) { return *this; }
    } life_;
};

}  // namespace Engine::Render
