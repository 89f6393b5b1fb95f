#pragma once

#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"

namespace Engine::UI {

class Sprite;

/// Marks an object for the off-screen indicator. Add it, enable or disable it, or remove it
/// (destroy the component) at any time; only enabled markers on active objects count.
class OffScreenTarget : public Behaviour {
  public:
    glm::vec4 color{1.0f};
    const Sprite* arrowSprite = nullptr;  ///< non-owning; null draws the renderer's default

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine::UI
