/*
 * Places cameras and turns labels towards them, and keeps the advert cooldown clock. The rig is
 * re-aimed in the prepare phase, while the free-standing behaviours work in LateUpdate, once the
 * frame's ordinary updates have moved things.
 */
#include "game/flow/camera_manager.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_manager.h"
#include "game/flow/session_manager.h"

namespace Game::Managers {

// The player must already be spawned in this same phase, so the player manager has to come earlier
// in the list. Without a rig or a player the rig is left untouched.
void CameraManager::OnPrepareWorld() {
    Engine::Render::VirtualCamera* rig = defaultCamera.Get();
    Actors::Actor* player = GameManager::Manager<PlayerManager>().SpawnedActor();
    if (!rig || !player)
        return;
    rig->SetFollow(&player->transform());
    rig->SetLookAt(&player->transform());
    rig->SnapToTarget();
}

void CameraController::Start() {
    if (!view.empty())
        currentView = view[0];
}

void CameraController::LateUpdate(float deltaTime) {
    const Engine::Transform* target = currentView.Get();
    if (!target)
        return;
    // Covers a share of the remaining distance: at speed 2 a 0.05 s frame gives 0.1, so 10 units
    // away moves 1 unit. The clamp stops frames longer than 0.5 s from overshooting.
    const float t = std::clamp(transitionSpeed * deltaTime, 0.0f, 1.0f);
    const glm::vec3 p = transform().Position();
    transform().SetPosition(p + (target->Position() - p) * t);
}

// With fewer than two viewpoints the current one is kept.
void CameraController::ZoomIn() {
    if (view.size() > 1)
        currentView = view[1];
}

void CameraController::ZoomOut() {
    if (!view.empty())
        currentView = view[0];
}

void LookAtCamera::Start() {
    // Looked up once, so a later change of main camera is not followed.
    _mainCamera = Engine::Ref<Engine::Render::Camera>(Engine::Render::Camera::Main(scene()));
}

void LookAtCamera::LateUpdate(float) {
    Engine::Transform* target = uiObject.Get();
    const Engine::Render::Camera* camera = _mainCamera.Get();
    if (target && camera)
        target->SetRotation(camera->transform().Rotation());
}

void AppMetricaManager::OnPrepareWorld() {
    sessionManager = Engine::Ref<SessionManager>(&GameManager::Manager<SessionManager>());
    // Puts the end of the cooldown at time 0, so a new world starts with no cooldown running.
    lastAdReportTime = -adReportCooldown;
}

bool AppMetricaManager::IsAdOnCooldown() const {
    // With a cooldown of 1 s set at time 5, this is true until just before 6 and false at 6
    // itself.
    return static_cast<float>(scene().time().time) < lastAdReportTime + adReportCooldown;
}

void AppMetricaManager::SetAdCooldown() {
    lastAdReportTime = static_cast<float>(scene().time().time);
}

}  // namespace Game::Managers
