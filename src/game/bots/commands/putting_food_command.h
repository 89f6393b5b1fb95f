#pragma once

#include <memory>
#include <string>

#include "game/bots/bot_command.h"

namespace Game::World::Levels::BotCommands {

/// Sets the food on the bot's dinner plate down at the food receiver named `FoodReceiver`, where it
/// is eaten away unless poisoned; done on its first update.
class PuttingFoodCommand : public BotCommand {
  public:
    /// The name of the level's food receiver, as its object is named.
    std::string FoodReceiver;

    /// Reads the command's keys; the builder makes copies of it.
    static Authoring::CommandBuilder Read(const Authoring::JsonView& v,
                                          Authoring::NameReferences& references);

    std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> GetProcessorInstance() const override;
    bool RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const override;
    std::unique_ptr<BotCommand> Clone() const override;
};

}  // namespace Game::World::Levels::BotCommands
