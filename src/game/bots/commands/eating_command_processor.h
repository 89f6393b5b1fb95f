#pragma once

#include "game/bots/bot_command.h"

namespace Game::World::Levels::BotCommands {
class EatingCommand;
}

namespace Game::World::Levels::BotCommandProcesors {

/// Stands idle under manual animation control and subscribes to the receiver's poisoned-food
/// notification. On the notification, whatever the bot is doing by then: the eat trigger at
/// once, the poisoned marker (with shake) 1 second later, and 2 seconds after that the bot
/// leaves the world's alive bots, is killed and falls without push.
///
/// The subscription is never withdrawn and holds copies of what it needs (the bot by handle,
/// the trigger, the sprite), so it stays valid after this processor is gone; each activation
/// adds one, and the death takes effect once.
class EatingCommandProcessor : public IBotCommandProcessor {
  public:
    /// `command` is shared level data and outlives the processor.
    explicit EatingCommandProcessor(const BotCommands::EatingCommand& command) : _eatingCommand(&command) {}

    void OnActivation(Actors::AI::PatrollingState& caller) override;
    void OnUpdate(float deltaTime, Actors::AI::PatrollingState& caller) override;
    void OnRemoved(Actors::AI::PatrollingState& caller) override;

  private:
    const BotCommands::EatingCommand* _eatingCommand;
};

}  // namespace Game::World::Levels::BotCommandProcesors
