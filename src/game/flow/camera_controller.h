#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Game::Managers {

/// Glides a camera between authored viewpoints: entry 0 the normal view, entry 1 the close one.
class CameraController : public Engine::Behaviour {
  public:
    std::vector<Engine::Ref<Engine::Transform>> view;
    float transitionSpeed = 2.0f;  ///< per second

    void ZoomIn();
    void ZoomOut();

  protected:
    void Start() override;
    void LateUpdate(float deltaTime) override;

  private:
    Engine::Ref<Engine::Transform> currentView;
};

}  // namespace Game::Managers
