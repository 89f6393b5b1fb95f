/*
 * Keys come in through AddKey and leave in OnTriggerEnter, one for a door opened. Init empties the
 * list, so it has to run before the first key is collected.
 */
#include "game/actors/actor_door_controller.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/actors/i_door.h"
#include "game/base/sounds.h"

namespace Game::Actors {

void ActorDoorController::Init() {
    keyIDs.clear();
}

void ActorDoorController::AddKey(int id) {
    keyIDs.push_back(id);
}

void ActorDoorController::OnTriggerEnter(Engine::Physics::Collider& other) {
    IDoor* door = other.gameObject().GetComponent<IDoor>();
    if (!door || door->IsOpen())
        return;
    auto key = std::find(keyIDs.begin(), keyIDs.end(), door->ID());
    if (key == keyIDs.end())
        return;
    door->Open();
    Engine::Audio::AudioSystem::Play(scene(), Sounds::kDoor);
    // Erases one match, the earliest: with keys {3, 5, 3}, opening door 3 leaves {5, 3}.
    keyIDs.erase(key);
}

}  // namespace Game::Actors
