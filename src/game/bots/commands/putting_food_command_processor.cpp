/*
 * Moves the food from a bot's dinner plate to a named receiver. All the work happens on
 * activation, which needs both a held plate and an existing receiver; the first update then passes
 * control to the next command.
 */
#include "game/bots/commands/putting_food_command_processor.h"

#include "game/bots/commands/putting_food_command.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/actors/actor.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/actor_of.h"
#include "game/actors/dinner_plate.h"
#include "game/bots/a_food_receiver.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/patrolling_state.h"

namespace Game::World::Levels::BotCommandProcesors {

void PuttingFoodCommandProcessor::OnActivation(Actors::AI::PatrollingState& caller) {
    Actors::Actor& bot = Actors::ActorOf(caller.ActorAiController());
    // The cast gives null both for empty hands and for a held object of another kind, so one check
    // covers both.
    auto* plate = dynamic_cast<Actors::DinnerPlate*>(
        bot.Component<Actors::ActorHoldableObjectsController>().CurrentHoldable());
    if (!plate) {
        Engine::Log::Error("npc doesn't have dinner plate");
        return;
    }
    AFoodReceiver* receiver =
        AFoodReceiver::Named(bot.gameObject().scene(), _puttingFoodCommand->FoodReceiver);
    if (!receiver) {
        Engine::Log::Error("no food receiver named '" + _puttingFoodCommand->FoodReceiver + "'");
        return;
    }
    plate->RemoveFood(receiver->FoodPosition());
}

void PuttingFoodCommandProcessor::OnUpdate(float, Actors::AI::PatrollingState& caller) {
    // Also runs after activation has logged an error, so a missing plate or receiver doesn't stall
    // the patrol.
    caller.ActivateNextCommand();
}

void PuttingFoodCommandProcessor::OnRemoved(Actors::AI::PatrollingState&) {}

}  // namespace Game::World::Levels::BotCommandProcesors
