#pragma once

#include "game/bots/bot_command.h"

namespace Game::World::Levels::BotCommands {
class LookAtCommand;
}

namespace Game::World::Levels::BotCommandProcesors {

/// Starts turning to face the target on activation; done 0.1 s after the turn's duration. The turn
/// is not stopped when the command is removed.
class LookAtCommandProcessor : public IBotCommandProcessor {
  public:
    /// `command` is shared level data and outlives the processor.
    explicit LookAtCommandProcessor(const BotCommands::LookAtCommand& command) : _lookAtCommand(&command) {}

    void OnActivation(Actors::AI::PatrollingState& caller) override;
    void OnUpdate(float deltaTime, Actors::AI::PatrollingState& caller) override;
    void OnRemoved(Actors::AI::PatrollingState& caller) override;

  private:
    const BotCommands::LookAtCommand* _lookAtCommand;
};

}  // namespace Game::World::Levels::BotCommandProcesors
