#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine::Render {
class Mesh;
}

namespace Game::Decor {

class ShapeMesh;

/// What a floor is laid with.
enum class FloorPattern { Tiles, Planks, Carpet, Stone };

/// A floor of `pattern` over `size` (x, z) with its centre at `center`, the top face of the
/// floor: tiles, planks or flags laid apart by thin joints (the `color` darkened below them),
/// or a carpet with a border. Each square is darker towards the patch's edges, where the walls
/// that bound a room meet its floor.
void DrawFloor(ShapeMesh& mesh, const glm::vec3& center, const glm::vec2& size, FloorPattern pattern,
               const glm::vec4& color);

/// A wall of `size` (x thick, y high, z long; base centre at the origin) faced with courses of
/// bricks in `color` on a mortar of its darker shade, darker near the floor.
std::shared_ptr<Engine::Render::Mesh> BrickWall(const glm::vec3& size, const glm::vec4& color);

}  // namespace Game::Decor
