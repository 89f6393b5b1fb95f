#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {

/// A box of `size` world units centred at `center` (local to `parent`), turned by `heading`
/// degrees about y, with a box collider (a trigger when `trigger`) on `layer` and a lit mesh of
/// `color` (transparent when its alpha is below 1). Floors, walls, areas and plain props.
Engine::GameObject& BuildBox(Engine::Transform& parent, const std::string& name, const glm::vec3& center,
                             const glm::vec3& size, int layer, bool trigger, const glm::vec4& color,
                             float heading = 0.0f);

}  // namespace Game
