/*
 * Lets callers that know only the base types run, renew or copy a look-at command.
 */
#include "game/bots/commands/look_at_command.h"

#include "game/bots/commands/look_at_command_processor.h"

namespace Game::World::Levels::BotCommands {

// The processor keeps a pointer to this very object, so later reads of Target and Duration come
// from here, not from a copy.
std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> LookAtCommand::GetProcessorInstance() const {
    return std::make_unique<BotCommandProcesors::LookAtCommandProcessor>(*this);
}

bool LookAtCommand::RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const {
    return RenewAs<BotCommandProcesors::LookAtCommandProcessor>(processor, *this);
}

std::unique_ptr<BotCommand> LookAtCommand::Clone() const {
    return std::make_unique<LookAtCommand>(*this);
}

}  // namespace Game::World::Levels::BotCommands
