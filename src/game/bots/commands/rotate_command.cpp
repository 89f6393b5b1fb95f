/*
 * Ties the turn-by-angle command to its processor, which reads the angle and duration through a
 * pointer to the command instead of receiving them as separate values.
 */
#include "game/bots/commands/rotate_command.h"

#include "game/bots/commands/rotate_command_processor.h"

namespace Game::World::Levels::BotCommands {

std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> RotateCommand::GetProcessorInstance() const {
    return std::make_unique<BotCommandProcesors::RotateCommandProcessor>(*this);
}

bool RotateCommand::RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const {
    return RenewAs<BotCommandProcesors::RotateCommandProcessor>(processor, *this);
}

std::unique_ptr<BotCommand> RotateCommand::Clone() const {
    return std::make_unique<RotateCommand>(*this);
}

}  // namespace Game::World::Levels::BotCommands
