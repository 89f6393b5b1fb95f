#pragma once

#include "game/bots/bot_command.h"

namespace Game::World::Levels::BotCommands {
class RotateCommand;
}

namespace Game::World::Levels::BotCommandProcesors {

/// Starts the turn on activation; done 0.1 s after the turn's duration, so the tween has ended
/// before the next command starts. The turn is not stopped when the command is removed.
class RotateCommandProcessor : public IBotCommandProcessor {
  public:
    /// `command` is shared level data and outlives the processor.
    explicit RotateCommandProcessor(const BotCommands::RotateCommand& command) : _rotateCommand(&command) {}

    void OnActivation(Actors::AI::PatrollingState& caller) override;
    void OnUpdate(float deltaTime, Actors::AI::PatrollingState& caller) override;
    void OnRemoved(Actors::AI::PatrollingState& caller) override;

  private:
    const BotCommands::RotateCommand* _rotateCommand;
};

}  // namespace Game::World::Levels::BotCommandProcesors
