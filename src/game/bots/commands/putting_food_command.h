#pragma once

#include <memory>
#include <string>

#include "game/bots/bot_command.h"
#include "game/bots/commands/putting_food_command_processor.h"

namespace Game::World::Levels::BotCommands {

/// Sets the food on the bot's dinner plate down at the food receiver named `FoodReceiver`, where it
/// is eaten away unless poisoned; done on its first update.
class PuttingFoodCommand
    : public BotCommandOf<PuttingFoodCommand, BotCommandProcesors::PuttingFoodCommandProcessor> {
  public:
    /// The name of the level's food receiver, as its object is named.
    std::string FoodReceiver;

    /// Reads the command's keys; the builder makes copies of it.
    static Authoring::CommandBuilder Read(const Authoring::JsonView& v,
                                          Authoring::NameReferences& references);
};

}  // namespace Game::World::Levels::BotCommands
