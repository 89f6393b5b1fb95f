#include "game/bots/commands/rotate_command.h"

#include "game/authoring/json_view.h"

namespace Game::World::Levels::BotCommands {

// Turns by "rotationAngle" degrees (default 180) over "duration" seconds (default 0.3).
Authoring::CommandBuilder RotateCommand::Read(const Authoring::JsonView& v, Authoring::NameReferences&) {
    RotateCommand c;
    c.RotationAngle = v.Number("rotationAngle", c.RotationAngle);
    c.Duration = ReadDuration(v, "duration", c.Duration);
    return CopiesOf(c);
}

}  // namespace Game::World::Levels::BotCommands
