#pragma once

#include "engine/core/ref.h"
#include "game/flow/a_manager.h"

namespace Engine::Render {
class VirtualCamera;
}  // namespace Engine::Render

namespace Game::Managers {

/// Aims the virtual camera rig at the spawned player each time a world is created.
class CameraManager : public AManager {
  public:
    Engine::Ref<Engine::Render::VirtualCamera> defaultCamera;
    void OnPrepareWorld() override;
};

}  // namespace Game::Managers
