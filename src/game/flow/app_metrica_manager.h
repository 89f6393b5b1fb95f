#pragma once

#include "engine/core/ref.h"
#include "game/flow/a_manager.h"

namespace Game::Managers {

class SessionManager;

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

}  // namespace Game::Managers
