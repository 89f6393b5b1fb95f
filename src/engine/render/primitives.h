#pragma once

#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"

namespace Engine::Render {

/// Procedural shapes, centred on the origin unless said otherwise. Sizes in world units,
/// angles in degrees; `segments` is the number of steps around a circle (at least 3).
class Primitives {
  public:
    /// A box of the given full size.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    /// A capsule along y: total `height` (at least 2 × radius) including its two half-sphere caps.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12);
    /// A closed cylinder along y of full `height`.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12);
    /// A cone along y with its base (closed) at y = 0 and its tip at y = `height`.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
    /// A sphere of the given radius.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12);
    /// A flat disc in the xz plane, facing up (+y).
    static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 24);
    /// A flat ring in the xz plane, facing up (+y), between `innerRadius` and `outerRadius`.
    static std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius, int segments = 32);
    /// A flat circular sector in the xz plane, facing up, centred on +z (heading 0) and spanning
    /// `angleDegrees` (0..360) from its apex at the origin.
    static std::shared_ptr<Mesh> Fan(float radius, float angleDegrees, int segments = 24);
    /// A flat quad in the xy plane, facing -z (towards a camera looking along +z), of the given size.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

    /// Appends a sector like `Fan` to a builder (for dynamic meshes rebuilt every frame).
    static void AddFan(MeshBuilder& builder, float radius, float angleDegrees, int segments);
    static void AddBox(MeshBuilder& builder, const glm::vec3& center, const glm::vec3& size);
};

}  // namespace Engine::Render
