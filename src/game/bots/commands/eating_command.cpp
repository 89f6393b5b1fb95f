#include "game/bots/commands/eating_command.h"

#include "game/bots/commands/eating_command_processor.h"

namespace Game::World::Levels::BotCommands {

std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> EatingCommand::GetProcessorInstance() const {
    return std::make_unique<BotCommandProcesors::EatingCommandProcessor>(*this);
}

std::unique_ptr<BotCommand> EatingCommand::Clone() const {
    return std::make_unique<EatingCommand>(*this);
}

}  // namespace Game::World::Levels::BotCommands
