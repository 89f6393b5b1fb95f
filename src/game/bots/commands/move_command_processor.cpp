/*
 * Starts a path walk, polls the distance to the target and halts the walk on removal.
 */
#include "game/bots/commands/move_command_processor.h"

#include "game/bots/commands/move_command.h"

#include <glm/geometric.hpp>

#include "game/bots/actor_path_movement.h"
#include "game/bots/patrolling_state.h"

namespace Game::World::Levels::BotCommandProcesors {

void MoveCommandProcessor::OnActivation(Actors::AI::PatrollingState& caller) {
    Actors::ActorPathMovement& movement = *caller.PathMovement();
    const float speed = _moveCommand->Speed > 0.0f ? _moveCommand->Speed : movement.moveSpeed;
    movement.MoveTo(_moveCommand->Target, speed);
}

void MoveCommandProcessor::OnUpdate(float, Actors::AI::PatrollingState& caller) {
    // Height counts too: with a stop distance of 0.5, a target 0.6 above the bot's position is not
    // reached.
    if (glm::distance(caller.MainTransform()->Position(), _moveCommand->Target) < caller.MoveStopDistance())
        caller.ActivateNextCommand();
}

void MoveCommandProcessor::OnRemoved(Actors::AI::PatrollingState& caller) {
    // Without this, the walk could carry on under the next command.
    caller.PathMovement()->Stop();
}

}  // namespace Game::World::Levels::BotCommandProcesors
