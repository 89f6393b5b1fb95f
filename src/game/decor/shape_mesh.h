#pragma once

#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh_builder.h"

namespace Game::Decor {

/// One mesh of coloured parts (boxes, cylinders, flat panels), each part's colour in its
/// vertices: a piece drawn with a plain white material merges with every other piece into the
/// same static batch, whatever its colours.
class ShapeMesh {
  public:
    /// A box of `size` whose base centre is at `base`.
    ShapeMesh& Box(const glm::vec3& base, const glm::vec3& size, const glm::vec4& color);
    /// An upright cylinder whose base centre is at `base`.
    ShapeMesh& Cylinder(const glm::vec3& base, float radius, float height, const glm::vec4& color,
                        int segments = 12);
    /// A flat horizontal rectangle facing up, centred at `center`, `size` along x and z; each
    /// corner's colour (-x-z, +x-z, +x+z, -x+z) so shading can vary across it.
    ShapeMesh& Patch(const glm::vec3& center, const glm::vec2& size, const glm::vec4 (&corners)[4]);
    /// A flat vertical rectangle facing `normal` (+-x or +-z), centred at `center`.
    ShapeMesh& Panel(const glm::vec3& center, const glm::vec2& size, const glm::vec3& normal,
                     const glm::vec4& color);

    bool Empty() const { return builder_.VertexCount() == 0; }
    std::size_t VertexCount() const { return builder_.VertexCount(); }
    std::shared_ptr<Engine::Render::Mesh> Build() const { return builder_.Build(); }

  private:
    Engine::Render::MeshBuilder builder_;
};

}  // namespace Game::Decor
