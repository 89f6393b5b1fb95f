#pragma once

#include <memory>

#include "game/bots/bot_command.h"
#include "game/bots/commands/rotate_command_processor.h"

namespace Game::World::Levels::BotCommands {

/// Turns the bot by `RotationAngle` degrees about its own vertical axis over `Duration` seconds.
class RotateCommand : public BotCommandOf<RotateCommand, BotCommandProcesors::RotateCommandProcessor> {
  public:
    float RotationAngle = 180.0f;  ///< degrees, added to the current heading
    float Duration = 0.3f;         ///< seconds

    /// Reads the command's keys; the builder makes copies of it.
    static Authoring::CommandBuilder Read(const Authoring::JsonView& v,
                                          Authoring::NameReferences& references);
};

}  // namespace Game::World::Levels::BotCommands
