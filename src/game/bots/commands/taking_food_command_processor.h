#pragma once

#include "game/bots/bot_command.h"

namespace Game::World::Levels::BotCommands {
class TakingFoodCommand;
}

namespace Game::World::Levels::BotCommandProcesors {

/// Creates a portion at the provider and puts it on the bot's plate at activation; a bot without
/// a dinner plate logs "npc doesn't have dinner plate" and the portion stays at the provider.
/// Done on its first update.
class TakingFoodCommandProcessor : public IBotCommandProcessor {
  public:
    /// `command` is shared level data and outlives the processor.
    explicit TakingFoodCommandProcessor(const BotCommands::TakingFoodCommand& command)
        : _takingFoodCommand(&command) {}

    void OnActivation(Actors::AI::PatrollingState& caller) override;
    void OnUpdate(float deltaTime, Actors::AI::PatrollingState& caller) override;
    void OnRemoved(Actors::AI::PatrollingState& caller) override;

  private:
    const BotCommands::TakingFoodCommand* _takingFoodCommand;
};

}  // namespace Game::World::Levels::BotCommandProcesors
