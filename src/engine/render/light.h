#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"

namespace Engine::Render {

/// A directional light shining along its object's forward (+z) axis. The first enabled light
/// of the scene lights every lit material; ambient light comes from `RenderSettings`.
class Light : public Behaviour {
  public:
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 0.8f;
};

}  // namespace Engine::Render
