/*
 * Turns a bot by a relative angle, so the final heading depends on the one it starts with.
 */
#include "game/bots/commands/rotate_command_processor.h"

#include "game/bots/commands/rotate_command.h"

#include "engine/tween/tweens.h"
#include "game/bots/patrolling_state.h"

namespace Game::World::Levels::BotCommandProcesors {

void RotateCommandProcessor::OnActivation(Actors::AI::PatrollingState& caller) {
    Engine::Tweens::TurnBy(*caller.MainTransform(), _rotateCommand->RotationAngle, _rotateCommand->Duration);
}

void RotateCommandProcessor::OnUpdate(float, Actors::AI::PatrollingState& caller) {
    // With the default duration of 0.3, the next command is due at 0.4, once the tween has had
    // time to end.
    if (caller.CommandProgress() >= _rotateCommand->Duration + 0.1f)
        caller.ActivateNextCommand();
}

void RotateCommandProcessor::OnRemoved(Actors::AI::PatrollingState&) {}

}  // namespace Game::World::Levels::BotCommandProcesors
