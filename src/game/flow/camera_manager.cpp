/*
 * Aims the authored camera rig at the spawned player whenever a world is prepared.
 */
#include "game/flow/camera_manager.h"

#include "engine/render/virtual_camera.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_manager.h"

namespace Game::Managers {

void CameraManager::OnPrepareWorld() {
    Engine::Render::VirtualCamera* rig = defaultCamera.Get();
    Actors::Actor* player = GameManager::Manager<PlayerManager>().SpawnedActor();
    if (!rig || !player)
        return;
    rig->SetFollow(&player->transform());
    rig->SetLookAt(&player->transform());
    // Comes last, so the rig snaps to the player just set.
    rig->SnapToTarget();
}

}  // namespace Game::Managers
