#pragma once

#include <memory>

namespace Game::Actors::AI {
class PatrollingState;
}

namespace Game::World::Levels::BotCommandProcesors {

/// Carries out one patrol command while it is current and decides when it is done.
class IBotCommandProcessor {
  public:
    virtual ~IBotCommandProcessor() = default;
    virtual void OnActivation(Actors::AI::PatrollingState& caller) = 0;
    virtual void OnUpdate(float deltaTime, Actors::AI::PatrollingState& caller) = 0;
    virtual void OnRemoved(Actors::AI::PatrollingState& caller) = 0;
};

}  // namespace Game::World::Levels::BotCommandProcesors

namespace Game::World::Levels::BotCommands {

/// One authored command of a bot's patrol script. Commands belong to their level description;
/// each activation gets a fresh processor.
class BotCommand {
  public:
    virtual ~BotCommand() = default;
    /// A new processor for this command.
    virtual std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> GetProcessorInstance() const = 0;
    /// A shallow copy.
    virtual std::unique_ptr<BotCommand> Clone() const = 0;
};

}  // namespace Game::World::Levels::BotCommands
