/*
 * Keeps the patrol on one command until its progress reaches the hold duration.
 */
#include "game/bots/commands/hold_command_processor.h"

#include "game/bots/commands/hold_command.h"

#include "game/bots/patrolling_state.h"

namespace Game::World::Levels::BotCommandProcesors {

void HoldCommandProcessor::OnActivation(Actors::AI::PatrollingState&) {}

void HoldCommandProcessor::OnUpdate(float, Actors::AI::PatrollingState& caller) {
    // No 0.1 s margin as in the turn commands, because no tween has to finish first.
    if (caller.CommandProgress() >= _holdCommand->Duration)
        caller.ActivateNextCommand();
}

void HoldCommandProcessor::OnRemoved(Actors::AI::PatrollingState&) {}

}  // namespace Game::World::Levels::BotCommandProcesors
