#pragma once

#include "game/bots/bot_command.h"

namespace Game::World::Levels::BotCommands {
class PuttingFoodCommand;
}

namespace Game::World::Levels::BotCommandProcesors {

/// Hands the food on the bot's plate to the receiver's food position at activation; a bot
/// without a dinner plate logs "npc doesn't have dinner plate". Done on its first update. Never
/// raises the receiver's poisoned-food notification.
class PuttingFoodCommandProcessor : public IBotCommandProcessor {
  public:
    /// `command` is shared level data and outlives the processor.
    explicit PuttingFoodCommandProcessor(const BotCommands::PuttingFoodCommand& command)
        : _puttingFoodCommand(&command) {}

    void OnActivation(Actors::AI::PatrollingState& caller) override;
    void OnUpdate(float deltaTime, Actors::AI::PatrollingState& caller) override;
    void OnRemoved(Actors::AI::PatrollingState& caller) override;

  private:
    const BotCommands::PuttingFoodCommand* _puttingFoodCommand;
};

}  // namespace Game::World::Levels::BotCommandProcesors
