#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "game/bots/bot_command.h"
#include "game/bots/commands/move_command_processor.h"

namespace Game::World::Levels::BotCommands {

/// Walks the bot to `Target` along a computed path; done once the bot is closer to it than the
/// patrol state's move stop distance.
class MoveCommand : public BotCommandOf<MoveCommand, BotCommandProcesors::MoveCommandProcessor> {
  public:
    /// Where to walk to (world point).
    glm::vec3 Target{0.0f};
    /// World units per second; 0 or less walks at the bot's own move speed.
    float Speed = 0.0f;

    /// Reads the command's keys; the builder makes copies of it.
    static Authoring::CommandBuilder Read(const Authoring::JsonView& v,
                                          Authoring::NameReferences& references);
};

}  // namespace Game::World::Levels::BotCommands
