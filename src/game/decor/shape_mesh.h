#pragma once

#include <functional>
#include <memory>
#include <span>

#include <glm/vec2.hpp>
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
    /// A flat horizontal grid facing up at height `y` over the cells between successive lines
    /// `xs` (along x) and `zs` (along z), both in increasing order; `colorAt` gives the colour
    /// where two lines cross and `laid` whether cell (i, j) is drawn (a ring leaves its middle
    /// out). Cells share their corners, and cells of no area are left out.
    ShapeMesh& Grid(std::span<const float> xs, std::span<const float> zs, float y,
                    const std::function<glm::vec4(float x, float z)>& colorAt,
                    const std::function<bool(std::size_t i, std::size_t j)>& laid = {});
    /// A flat vertical rectangle facing `normal` (+-x or +-z), `width` across, whose foot's
    /// middle is at `base`, from height `ys.front()` to `ys.back()`: cut into bands at the
    /// heights `ys` (in increasing order) with `colors[k]` along the line at `ys[k]`, so its
    /// shade can change from the floor up.
    ShapeMesh& Bands(const glm::vec3& base, float width, const glm::vec3& normal, std::span<const float> ys,
                     std::span<const glm::vec4> colors);

    bool Empty() const { return builder_.VertexCount() == 0; }
    std::size_t VertexCount() const { return builder_.VertexCount(); }
    std::shared_ptr<Engine::Render::Mesh> Build() const { return builder_.Build(); }

  private:
    Engine::Render::MeshBuilder builder_;
};

}  // namespace Game::Decor
