#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/flow/a_manager.h"

namespace Engine::Render {
class VirtualCamera;
class Camera;
}  // namespace Engine::Render

namespace Game::Managers {

class SessionManager;

/// Aims the virtual camera rig at the spawned player each time a world is created.
class CameraManager : public AManager {
  public:
    Engine::Ref<Engine::Render::VirtualCamera> defaultCamera;
    void OnPrepareWorld() override;
};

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

/// Outside analytics: only its advert cooldown bookkeeping exists.
class AppMetricaManager : public AManager {
  public:
    float adReportCooldown = 1.0f;
    void OnPrepareWorld() override;
    bool IsAdOnCooldown() const;
    void SetAdCooldown();

  private:
    Engine::Ref<SessionManager> sessionManager;
    float lastAdReportTime = 0.0f;
};

/// Entries of the manager list for outside services; they do nothing in the game.
class FacebookManager : public AManager {};
class ScoresManager : public AManager {};

/// Advert players of the platform; nothing in the game implements or calls it.
class IAdPlayer {
  public:
    virtual ~IAdPlayer() = default;
    virtual bool IsInterstitialReady() = 0;
    virtual void PlayInterstitial() = 0;
    virtual bool IsRewardedReady() = 0;
    virtual void PlayRewarded() = 0;
};

}  // namespace Game::Managers
