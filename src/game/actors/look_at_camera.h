#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Engine {
class GameObject;
}  // namespace Engine
namespace Engine::Render {
class Camera;
}  // namespace Engine::Render

namespace Game::Actors {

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

/// A world-space canvas of 100 x 100 units named `name` under `parent`, at `position` and
/// shrunk by `scale`, that keeps facing the camera: the holder of a label over an actor.
Engine::GameObject& BuildFacingCanvas(Engine::Transform& parent, const std::string& name,
                                      const glm::vec3& position, float scale);

}  // namespace Game::Actors
