#include "game/bots/commands/hold_command.h"

#include "game/authoring/json_view.h"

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

// Stands for "duration" seconds.
Authoring::CommandBuilder HoldCommand::Read(const Authoring::JsonView& v, Authoring::NameReferences&) {
    HoldCommand c;
    c.Duration = ReadDuration(v, "duration");
    return CopiesOf(c);
}

}  // namespace Game::World::Levels::BotCommands
