#include "game/bots/commands/move_command.h"

#include "game/authoring/json_view.h"

namespace Game::World::Levels::BotCommands {

// Walks to "target"; "speed" (world units per second) defaults to the bot's own move speed.
Authoring::CommandBuilder MoveCommand::Read(const Authoring::JsonView& v, Authoring::NameReferences&) {
    MoveCommand c;
    c.Target = v.Vec3("target");
    if (v.Has("speed")) {
        c.Speed = v.Number("speed");
        if (c.Speed <= 0.0f)
            v.Problem("speed", "a walking speed must be positive");
    }
    return CopiesOf(c);
}

}  // namespace Game::World::Levels::BotCommands
