#pragma once

#include <memory>
#include <string>

#include "game/bots/bot_command.h"
#include "game/bots/commands/taking_food_command_processor.h"

namespace Game::World::Levels::BotCommands {

/// Takes a new portion from the food provider named `FoodProvider` onto the dinner plate the bot
/// holds; done on its first update (the portion keeps gliding onto the plate meanwhile).
class TakingFoodCommand
    : public BotCommandOf<TakingFoodCommand, BotCommandProcesors::TakingFoodCommandProcessor> {
  public:
    /// The name of the level's food provider, as its object is named.
    std::string FoodProvider;

    /// Reads the command's keys; the builder makes copies of it.
    static Authoring::CommandBuilder Read(const Authoring::JsonView& v,
                                          Authoring::NameReferences& references);
};

}  // namespace Game::World::Levels::BotCommands
