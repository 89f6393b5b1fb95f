#pragma once

#include "game/bots/bot_command.h"

namespace Game::World::Levels::BotCommands {
class MoveCommand;
}

namespace Game::World::Levels::BotCommandProcesors {

/// Walks to the command's target; done within the patrol state's move stop distance. Stops the
/// walk when removed.
class MoveCommandProcessor : public IBotCommandProcessor {
  public:
    /// `command` is shared level data and outlives the processor.
    explicit MoveCommandProcessor(const BotCommands::MoveCommand& command) : _moveCommand(&command) {}

    void OnActivation(Actors::AI::PatrollingState& caller) override;
    void OnUpdate(float deltaTime, Actors::AI::PatrollingState& caller) override;
    void OnRemoved(Actors::AI::PatrollingState& caller) override;

  private:
    const BotCommands::MoveCommand* _moveCommand;
};

}  // namespace Game::World::Levels::BotCommandProcesors
