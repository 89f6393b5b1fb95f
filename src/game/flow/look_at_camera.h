#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Engine::Render {
class Camera;
}  // namespace Engine::Render

namespace Game::Managers {

/// Keeps a world-space label turned like the main camera, so it always faces the screen.
class LookAtCamera : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::Transform> uiObject;

  protected:
    void Start() override;
    void LateUpdate(float deltaTime) override;

  private:
    Engine::Ref<Engine::Render::Camera> _mainCamera;
};

}  // namespace Game::Managers
