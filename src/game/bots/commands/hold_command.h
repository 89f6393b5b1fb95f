#pragma once

#include <memory>

#include "game/bots/bot_command.h"
#include "game/bots/commands/hold_command_processor.h"

namespace Game::World::Levels::BotCommands {

/// Stands for `Duration` seconds.
class HoldCommand : public BotCommandOf<HoldCommand, BotCommandProcesors::HoldCommandProcessor> {
  public:
    float Duration = 0.0f;  ///< seconds

    /// Reads the command's keys; the builder makes copies of it.
    static Authoring::CommandBuilder Read(const Authoring::JsonView& v,
                                          Authoring::NameReferences& references);
};

}  // namespace Game::World::Levels::BotCommands
