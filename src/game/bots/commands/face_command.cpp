/*
 * Turns a bot to a fixed world heading and holds the patrol until the turn is over. Activation
 * starts a tween from the command's values, and updates compare the command's progress with its
 * duration.
 */
#include "game/bots/commands/face_command.h"

#include <glm/vec3.hpp>

#include "engine/tween/tweens.h"
#include "game/authoring/json_view.h"
#include "game/bots/patrolling_state.h"

namespace Game::World::Levels::BotCommands {

Authoring::CommandBuilder FaceCommand::Read(const Authoring::JsonView& v, Authoring::NameReferences&) {
    FaceCommand c;
    c.Heading = v.Number("heading");
    // The member's initial value is passed as the default, so the two cannot drift apart.
    c.Duration = ReadDuration(v, "duration", c.Duration);
    return CopiesOf(c);
}

}  // namespace Game::World::Levels::BotCommands

namespace Game::World::Levels::BotCommandProcesors {

void FaceCommandProcessor::OnActivation(Actors::AI::PatrollingState& caller) {
    Engine::Tweens::Rotate(*caller.MainTransform(), glm::vec3(0.0f, _faceCommand->Heading, 0.0f),
                           _faceCommand->Duration);
}

void FaceCommandProcessor::OnUpdate(float, Actors::AI::PatrollingState& caller) {
    // With the default 0.3, the patrol moves on once progress reaches 0.4.
    if (caller.CommandProgress() >= _faceCommand->Duration + 0.1f)
        caller.ActivateNextCommand();
}

void FaceCommandProcessor::OnRemoved(Actors::AI::PatrollingState&) {}

}  // namespace Game::World::Levels::BotCommandProcesors
