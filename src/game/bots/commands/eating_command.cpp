/*
 * Makes, renews and copies the objects behind the eating command; a processor keeps a pointer to
 * the command it was built from, so that command must outlive it.
 */
#include "game/bots/commands/eating_command.h"

#include "game/bots/commands/eating_command_processor.h"

namespace Game::World::Levels::BotCommands {

std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> EatingCommand::GetProcessorInstance() const {
    return std::make_unique<BotCommandProcesors::EatingCommandProcessor>(*this);
}

bool EatingCommand::RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const {
    return RenewAs<BotCommandProcesors::EatingCommandProcessor>(processor, *this);
}

std::unique_ptr<BotCommand> EatingCommand::Clone() const {
    return std::make_unique<EatingCommand>(*this);
}

}  // namespace Game::World::Levels::BotCommands
