#include "game/bots/commands/look_at_command.h"

#include "game/authoring/json_view.h"

namespace Game::World::Levels::BotCommands {

// Turns to face "target" over "duration" seconds.
Authoring::CommandBuilder LookAtCommand::Read(const Authoring::JsonView& v, Authoring::NameReferences&) {
    LookAtCommand c;
    c.Target = v.Vec3("target");
    c.Duration = ReadDuration(v, "duration");
    return CopiesOf(c);
}

}  // namespace Game::World::Levels::BotCommands
