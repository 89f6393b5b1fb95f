#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game::World {

/// The authored measures of a chandelier prop, world units.
struct ChandelierShape {
    float height = 4.0f;                 ///< the ceiling, where the chain hangs from
    float chain = 1.2f;                  ///< from the ceiling down to the ring
    float radius = 0.6f;                 ///< of the ring of candles
    glm::vec3 holder{1.8f, 0.0f, 0.0f};  ///< the holder post, from the spot under the ring
    float killSpeed = 0.5f;              ///< impacts at or below this do nothing, units per second
    float mass = 20.0f;                  ///< kilograms
    glm::vec4 metal{0.78f, 0.62f, 0.25f, 1.0f};
    glm::vec4 candle{0.96f, 0.93f, 0.82f, 1.0f};
};

/// A chandelier hung over `position` (local to `parent`, on the floor): a brass ring with arms
/// and lit candles on a kinematic body, held by a chain from a ceiling rose, and a holder post
/// (`heading` turns its offset) whose rope runs up and along the ceiling to the rose. The
/// holder releases the ring; the chain stays hanging. Returns the prop's root.
Engine::GameObject& BuildChandelier(Engine::Transform& parent, const std::string& name,
                                    const glm::vec3& position, float heading, const ChandelierShape& shape);

}  // namespace Game::World
