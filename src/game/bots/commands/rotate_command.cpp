#include "game/bots/commands/rotate_command.h"

#include "game/authoring/json_view.h"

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

// Turns by "rotationAngle" degrees (default 180) over "duration" seconds (default 0.3).
Authoring::CommandBuilder RotateCommand::Read(const Authoring::JsonView& v, Authoring::NameReferences&) {
    RotateCommand c;
    c.RotationAngle = v.Number("rotationAngle", c.RotationAngle);
    c.Duration = ReadDuration(v, "duration", c.Duration);
    return CopiesOf(c);
}

}  // namespace Game::World::Levels::BotCommands
