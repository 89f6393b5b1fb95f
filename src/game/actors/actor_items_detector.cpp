/*
 * Passes touched items to the controller that keeps them, then tells the item it was taken and
 * plays a sound. A trigger overlap tries the key first, and an object with a key ends there even
 * if the key is inactive, so an attire on the same object is not looked at.
 */
#include "game/actors/actor_items_detector.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/actors/actor.h"
#include "game/actors/actor_attire_controller.h"
#include "game/actors/actor_door_controller.h"
#include "game/actors/actor_of.h"
#include "game/actors/i_attire_item.h"
#include "game/actors/i_key_item.h"
#include "game/base/sounds.h"

namespace Game::Actors {

bool ActorItemsDetector::TakeKey(Engine::GameObject& object) {
    IKeyItem* key = object.GetComponent<IKeyItem>();
    if (!key)
        return false;
    // A key may be reported by both overlap and contact; this test keeps it from being added
    // twice, provided OnTake() makes it inactive.
    if (key->IsActive()) {
        ActorOf(*this).Component<ActorDoorController>().AddKey(key->DoorId());
        key->OnTake();
        Engine::Audio::AudioSystem::Play(scene(), Sounds::kPickUp);
    }
    return true;
}

void ActorItemsDetector::OnTriggerEnter(Engine::Physics::Collider& other) {
    Engine::GameObject& object = other.gameObject();
    if (TakeKey(object))
        return;
    IAttireItem* attire = object.GetComponent<IAttireItem>();
    if (!attire || !attire->IsActive())
        return;
    // The attire data is read and worn before OnTake() changes the item.
    ActorOf(*this).Component<ActorAttireController>().WearAttire(attire->AttireData());
    attire->OnTake();
    Engine::Audio::AudioSystem::Play(scene(), Sounds::kPickUp);
}

void ActorItemsDetector::OnCollisionEnter(const Engine::Physics::Collision& collision) {
    if (collision.collider)
        TakeKey(collision.collider->gameObject());
}

}  // namespace Game::Actors
