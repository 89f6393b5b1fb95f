/*
 * Joins the food-taking command to its processor; the provider stays a plain name here and is
 * resolved on activation, so clones carry only text.
 */
#include "game/bots/commands/taking_food_command.h"

#include "game/bots/commands/taking_food_command_processor.h"

namespace Game::World::Levels::BotCommands {

std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> TakingFoodCommand::GetProcessorInstance() const {
    return std::make_unique<BotCommandProcesors::TakingFoodCommandProcessor>(*this);
}

bool TakingFoodCommand::RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const {
    return RenewAs<BotCommandProcesors::TakingFoodCommandProcessor>(processor, *this);
}

std::unique_ptr<BotCommand> TakingFoodCommand::Clone() const {
    return std::make_unique<TakingFoodCommand>(*this);
}

}  // namespace Game::World::Levels::BotCommands
