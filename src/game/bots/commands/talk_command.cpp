/*
 * Exposes the talk command to code that handles commands through their base type.
 */
#include "game/bots/commands/talk_command.h"

#include "game/bots/commands/talk_command_processor.h"

namespace Game::World::Levels::BotCommands {

std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> TalkCommand::GetProcessorInstance() const {
    return std::make_unique<BotCommandProcesors::TalkCommandProcessor>(*this);
}

bool TalkCommand::RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const {
    return RenewAs<BotCommandProcesors::TalkCommandProcessor>(processor, *this);
}

// The member-wise copy duplicates the list of smiles but not the sprites, so clones point at the
// same sprites.
std::unique_ptr<BotCommand> TalkCommand::Clone() const {
    return std::make_unique<TalkCommand>(*this);
}

}  // namespace Game::World::Levels::BotCommands
