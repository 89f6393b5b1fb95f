#include "game/bots/commands/look_at_command.h"

#include "game/authoring/json_view.h"

#include "game/bots/commands/look_at_command_processor.h"

namespace Game::World::Levels::BotCommands {

std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> LookAtCommand::GetProcessorInstance() const {
    return std::make_unique<BotCommandProcesors::LookAtCommandProcessor>(*this);
}

bool LookAtCommand::RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const {
    return RenewAs<BotCommandProcesors::LookAtCommandProcessor>(processor, *this);
}

std::unique_ptr<BotCommand> LookAtCommand::Clone() const {
    return std::make_unique<LookAtCommand>(*this);
}

// Turns to face "target" over "duration" seconds.
Authoring::CommandBuilder LookAtCommand::Read(const Authoring::JsonView& v, Authoring::NameReferences&) {
    LookAtCommand c;
    c.Target = v.Vec3("target");
    c.Duration = ReadDuration(v, "duration");
    return CopiesOf(c);
}

}  // namespace Game::World::Levels::BotCommands
