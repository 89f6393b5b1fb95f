#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/surface_textures.h"

namespace Engine::Render {
class Mesh;
}

namespace Game::Decor {

class ShapeMesh;

/// What a floor is laid with.
enum class FloorPattern { Tiles, Planks, Carpet, Stone };

/// The surface texture a floor of `pattern` is drawn with (see `SurfaceMaterials`).
Engine::Render::SurfacePattern TextureOf(FloorPattern pattern);

/// How much light reaches a floor at `distance` from its nearest edge, where the walls that
/// bound a room meet its floor and hide light from it: 0.55 at the edge, all of it from 0.6 in.
float EdgeLight(float distance);
/// How far in from its edges a floor darkens.
constexpr float kEdgeShadeWidth = 0.6f;

/// A floor of `pattern` over `size` (x, z) with its centre at `center`, the top face of the
/// floor: one flat patch in `color`, darker towards its edges over a ring of vertices
/// `kEdgeShadeWidth` in; a carpet also gets a border of a darker shade round its field. The
/// tiles, boards or flags are the texture of the pattern's surface material; drawn with a
/// plain material, the floor shows its colours alone.
void DrawFloor(ShapeMesh& mesh, const glm::vec3& center, const glm::vec2& size, FloorPattern pattern,
               const glm::vec4& color);

/// A brick wall's look, in two meshes for two materials.
struct WallLook {
    /// Its faces, for the brick surface material, in `color` darkening towards the floor.
    std::shared_ptr<Engine::Render::Mesh> bricks;
    /// For a plain material: its top in mortar and a dark skirting along the floor on both
    /// faces, just in front of the bricks.
    std::shared_ptr<Engine::Render::Mesh> trim;
};

/// The look of a wall of `size` (x thick, y high, z long; base centre at the origin) faced with
/// bricks in `color` (their mortar is the texture's darker shade). A few vertices whatever its
/// size: the courses are the texture's.
WallLook BrickWall(const glm::vec3& size, const glm::vec4& color);

}  // namespace Game::Decor
