/*
 * Binds the command for setting food down to its processor.
 */
#include "game/bots/commands/putting_food_command.h"

#include "game/bots/commands/putting_food_command_processor.h"

namespace Game::World::Levels::BotCommands {

std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> PuttingFoodCommand::GetProcessorInstance() const {
    return std::make_unique<BotCommandProcesors::PuttingFoodCommandProcessor>(*this);
}

bool PuttingFoodCommand::RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const {
    return RenewAs<BotCommandProcesors::PuttingFoodCommandProcessor>(processor, *this);
}

// The copy carries its own receiver name but no receiver, because the name is looked up only when
// a processor is activated.
std::unique_ptr<BotCommand> PuttingFoodCommand::Clone() const {
    return std::make_unique<PuttingFoodCommand>(*this);
}

}  // namespace Game::World::Levels::BotCommands
