/*
 * Pairs the walking command with its processor type.
 */
#include "game/bots/commands/move_command.h"

#include "game/bots/commands/move_command_processor.h"

namespace Game::World::Levels::BotCommands {

std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> MoveCommand::GetProcessorInstance() const {
    return std::make_unique<BotCommandProcesors::MoveCommandProcessor>(*this);
}

// RenewAs gets both the expected processor type and this command, and its result goes back to the
// caller unchanged.
bool MoveCommand::RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const {
    return RenewAs<BotCommandProcesors::MoveCommandProcessor>(processor, *this);
}

std::unique_ptr<BotCommand> MoveCommand::Clone() const {
    return std::make_unique<MoveCommand>(*this);
}

}  // namespace Game::World::Levels::BotCommands
