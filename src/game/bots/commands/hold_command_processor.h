#pragma once

#include "game/bots/bot_command.h"

namespace Game::World::Levels::BotCommands {
class HoldCommand;
}

namespace Game::World::Levels::BotCommandProcesors {

/// Waits for the command's duration.
class HoldCommandProcessor : public IBotCommandProcessor {
  public:
    /// `command` is shared level data and outlives the processor.
    explicit HoldCommandProcessor(const BotCommands::HoldCommand& command) : _holdCommand(&command) {}

    void OnActivation(Actors::AI::PatrollingState& caller) override;
    void OnUpdate(float deltaTime, Actors::AI::PatrollingState& caller) override;
    void OnRemoved(Actors::AI::PatrollingState& caller) override;

  private:
    const BotCommands::HoldCommand* _holdCommand;
};

}  // namespace Game::World::Levels::BotCommandProcesors
