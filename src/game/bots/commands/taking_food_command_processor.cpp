/*
 * Fetches a portion from a named provider and adds it to the dinner plate a bot holds. Activation
 * does this in one go, provider first and plate second, and the first update hands over to the
 * next command.
 */
#include "game/bots/commands/taking_food_command_processor.h"

#include "game/bots/commands/taking_food_command.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/actors/actor.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/actor_of.h"
#include "game/actors/dinner_plate.h"
#include "game/bots/a_food_provider.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/patrolling_state.h"

namespace Game::World::Levels::BotCommandProcesors {

void TakingFoodCommandProcessor::OnActivation(Actors::AI::PatrollingState& caller) {
    Actors::Actor& bot = Actors::ActorOf(caller.ActorAiController());
    AFoodProvider* provider =
        AFoodProvider::Named(bot.gameObject().scene(), _takingFoodCommand->FoodProvider);
    // Checked before anything is created, so an unknown name leaves no portion behind.
    if (!provider) {
        Engine::Log::Error("no food provider named '" + _takingFoodCommand->FoodProvider + "'");
        return;
    }
    Engine::Transform& portion = provider->GetFood();
    // Null when the bot holds nothing or something other than a dinner plate.
    auto* plate = dynamic_cast<Actors::DinnerPlate*>(
        bot.Component<Actors::ActorHoldableObjectsController>().CurrentHoldable());
    if (!plate) {
        Engine::Log::Error("npc doesn't have dinner plate");
        return;
    }
    plate->AddFood(portion);
}

void TakingFoodCommandProcessor::OnUpdate(float, Actors::AI::PatrollingState& caller) {
    // Doesn't depend on how activation went: after a logged error the patrol still goes on.
    caller.ActivateNextCommand();
}

void TakingFoodCommandProcessor::OnRemoved(Actors::AI::PatrollingState&) {}

}  // namespace Game::World::Levels::BotCommandProcesors
