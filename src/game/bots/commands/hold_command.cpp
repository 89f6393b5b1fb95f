/*
 * Connects the hold command's data with the processor that carries it out, either by building a
 * new processor around the command or by offering an existing one to RenewAs.
 */
#include "game/bots/commands/hold_command.h"

#include "game/bots/commands/hold_command_processor.h"

namespace Game::World::Levels::BotCommands {

std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> HoldCommand::GetProcessorInstance() const {
    return std::make_unique<BotCommandProcesors::HoldCommandProcessor>(*this);
}

bool HoldCommand::RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const {
    return RenewAs<BotCommandProcesors::HoldCommandProcessor>(processor, *this);
}

std::unique_ptr<BotCommand> HoldCommand::Clone() const {
    return std::make_unique<HoldCommand>(*this);
}

}  // namespace Game::World::Levels::BotCommands
