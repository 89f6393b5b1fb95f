/*
 * Reads a hold command from level data; unlike the face and rotate commands, it passes no default
 * duration.
 */
#include "game/bots/commands/hold_command.h"

#include "game/authoring/json_view.h"

namespace Game::World::Levels::BotCommands {

// Stands for "duration" seconds.
Authoring::CommandBuilder HoldCommand::Read(const Authoring::JsonView& v, Authoring::NameReferences&) {
    HoldCommand c;
    c.Duration = ReadDuration(v, "duration");
    return CopiesOf(c);
}

}  // namespace Game::World::Levels::BotCommands
