#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/render/mesh.h"

namespace Engine::Anim {

/// Shapes of the humanoid that the engine's primitives lack.
class HumanoidShapes {
  public:
    /// A box of full `size` centred on the origin with its twelve edges cut at 45 degrees,
    /// `bevel` deep (clamped to under half the smallest side), flat shaded: 96 vertices. With
    /// `taper` below 1 the bottom is narrower in x than the top (a torso's waist).
    static std::shared_ptr<Render::Mesh> RoundedBox(const glm::vec3& size, float bevel, float taper = 1.0f);
    /// A unit cube centred on the origin on eight shared corners, twelve triangles facing out:
    /// a stand-in for depth-only drawing, which reads positions alone (normals point along the
    /// corners' diagonals and light nothing well).
    static std::shared_ptr<Render::Mesh> CornerCube();
};

}  // namespace Engine::Anim
