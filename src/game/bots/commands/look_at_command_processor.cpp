/*
 * Turns a bot towards a world point with a tween, then lets the patrol go on.
 */
#include "game/bots/commands/look_at_command_processor.h"

#include "game/bots/commands/look_at_command.h"

#include "engine/tween/tweens.h"
#include "game/bots/patrolling_state.h"

namespace Game::World::Levels::BotCommandProcesors {

void LookAtCommandProcessor::OnActivation(Actors::AI::PatrollingState& caller) {
    // The Y constraint keeps the bot upright when the target lies higher or lower.
    Engine::Tweens::LookAt(*caller.MainTransform(), _lookAtCommand->Target, _lookAtCommand->Duration,
                           Engine::AxisConstraint::Y);
}

void LookAtCommandProcessor::OnUpdate(float, Actors::AI::PatrollingState& caller) {
    // A duration of 0.5 ends the command at 0.6.
    if (caller.CommandProgress() >= _lookAtCommand->Duration + 0.1f)
        caller.ActivateNextCommand();
}

void LookAtCommandProcessor::OnRemoved(Actors::AI::PatrollingState&) {}

}  // namespace Game::World::Levels::BotCommandProcesors
