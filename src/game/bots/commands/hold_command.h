#pragma once

#include <memory>

#include "game/bots/bot_command.h"

namespace Game::World::Levels::BotCommands {

/// Stands for `Duration` seconds.
class HoldCommand : public BotCommand {
  public:
    float Duration = 0.0f;  ///< seconds

    /// Reads the command's keys; the builder makes copies of it.
    static Authoring::CommandBuilder Read(const Authoring::JsonView& v,
                                          Authoring::NameReferences& references);

    std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> GetProcessorInstance() const override;
    bool RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const override;
    std::unique_ptr<BotCommand> Clone() const override;
};

}  // namespace Game::World::Levels::BotCommands
