#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::Decor {

/// How far the ground around a level reaches past its floor, in world units.
constexpr float kSurroundingsReach = 60.0f;

/// The ground round a level's floor of `floorSize` (x, z) centred at `floorCenter`: a lawn
/// with a paved walk round the building, a street along its south side and hedges and trees
/// at a distance, nothing of it under the building. Static meshes without colliders, just below
/// the floor's top: the plain parts in one, the walk (stone) and the pavement (tiles) each in
/// one of their own with the scene's surface material of their pattern.
Engine::GameObject& BuildSurroundings(Engine::Transform& parent, const glm::vec3& floorCenter,
                                      const glm::vec2& floorSize);

}  // namespace Game::Decor
