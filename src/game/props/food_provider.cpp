/*
 * Creates food portions and, when the player uses it, puts one on the held dinner plate and
 * poisons it. PlayerHands finds and caches the player's holdable controller; IsActive inspects the
 * held object through it, and Activate relies on that check before touching the plate. GetFood
 * works without plate or poison.
 */
#include "game/props/food_provider.h"

#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/actors/actor.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/dinner_plate.h"
#include "game/actors/i_game_world.h"

namespace Game::World {

void FoodProvider::Start() {
    PlayerHands();
}

Actors::ActorHoldableObjectsController* FoodProvider::PlayerHands() const {
    // Searched again on each call until found, so a player still missing at Start does no harm;
    // until then the result is null.
    if (!_holdableObjectsController)
        if (Actors::IGameWorld* world = Actors::IGameWorld::Of(*this))
            if (Actors::Actor* player = world->Player())
                _holdableObjectsController =
                    player->Components()->GetDirect<Actors::ActorHoldableObjectsController>();
    return _holdableObjectsController.Get();
}

bool FoodProvider::IsActive() const {
    Actors::ActorHoldableObjectsController* hands = PlayerHands();
    auto* plate = hands ? dynamic_cast<Actors::DinnerPlate*>(hands->CurrentHoldable()) : nullptr;
    return !plate || plate->HasFood();
}

glm::vec3 FoodProvider::Position() const {
    return transform().Position();
}

void FoodProvider::Activate() {
    if (IsActive())
        return;
    // IsActive was false, so the controller exists and holds a DinnerPlate; the reference cast
    // cannot throw here.
    auto& plate = dynamic_cast<Actors::DinnerPlate&>(*PlayerHands()->CurrentHoldable());
    plate.AddFood(GetFood());
    plate.PoisonFood();
}

Engine::Transform& FoodProvider::GetFood() {
    if (!_foodPosition)
        throw std::logic_error("FoodProvider on '" + gameObject().Name() + "' has no food position");
    Engine::GameObject& food = scene().Instantiate(_foodTemplate, _foodPosition->Position(),
                                                   glm::quat(1, 0, 0, 0), _foodPosition.Get());
    return food.transform();
}

}  // namespace Game::World
