#include "game/props/food_receiver.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "game/actors/actor.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/dinner_plate.h"
#include "game/actors/i_game_world.h"

namespace Game::World {

void FoodReceiver::Start() {
    PlayerHands();
}

Actors::ActorHoldableObjectsController* FoodReceiver::PlayerHands() const {
    if (!_holdableObjectsController)
        if (Actors::IGameWorld* world = Actors::IGameWorld::Of(*this))
            if (Actors::Actor* player = world->Player())
                _holdableObjectsController =
                    player->Components()->GetDirect<Actors::ActorHoldableObjectsController>();
    return _holdableObjectsController.Get();
}

Engine::Transform& FoodReceiver::FoodPosition() const {
    if (!foodPosition)
        throw std::logic_error("FoodReceiver on '" + gameObject().Name() + "' has no food position");
    return *foodPosition;
}

bool FoodReceiver::IsActive() const {
    Actors::ActorHoldableObjectsController* hands = PlayerHands();
    auto* plate = hands ? dynamic_cast<Actors::DinnerPlate*>(hands->CurrentHoldable()) : nullptr;
    return !(plate && plate->HasFood() && _canKill);
}

glm::vec3 FoodReceiver::Position() const {
    return transform().Position();
}

void FoodReceiver::Activate() {
    if (IsActive())
        return;
    auto& plate = dynamic_cast<Actors::DinnerPlate&>(*PlayerHands()->CurrentHoldable());
    // Whatever the player sets down here is poisoned, also food that was on the plate before the
    // player took it over: it must stay on the table like the poisoned food it kills with.
    if (!plate.IsPoisoned())
        plate.PoisonFood();
    plate.RemoveFood(FoodPosition());
    RaisePoisonedFoodReceived();
    _canKill = false;
}

}  // namespace Game::World
