/*
 * Holds back adverts for a set time by comparing the scene's clock with the time last noted.
 */
#include "game/flow/app_metrica_manager.h"

#include "engine/core/scene.h"
#include "game/flow/game_manager.h"
#include "game/flow/session_manager.h"

namespace Game::Managers {

void AppMetricaManager::OnPrepareWorld() {
    sessionManager = Engine::Ref<SessionManager>(&GameManager::Manager<SessionManager>());
    // One full cooldown back, so at time 0 the check is already false.
    lastAdReportTime = -adReportCooldown;
}

bool AppMetricaManager::IsAdOnCooldown() const {
    return static_cast<float>(scene().time().time) < lastAdReportTime + adReportCooldown;
}

void AppMetricaManager::SetAdCooldown() {
    lastAdReportTime = static_cast<float>(scene().time().time);
}

}  // namespace Game::Managers
